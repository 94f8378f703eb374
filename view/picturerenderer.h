#pragma once

#include <QOpenGLShaderProgram>
#include <memory>
#include <vector>

class QOpenGLExtraFunctions;

// Draws an RGB frame (R, G, B bytes, rows bottom first) from textures, picking for every
// screen pixel the picture pixel that a column map and a row map name. The frame's bytes
// go up unconverted, as one-byte integer texels three to a pixel, which the driver copies
// as they are; pictures wider or taller than a texture may be are cut into tiles.
// Every call needs the view's GL context current.
class PictureRenderer
{
public:
    PictureRenderer();
    ~PictureRenderer();

    // Compiles the program; false if this GL cannot run it.
    bool Initialize();
    // Deletes every GL object while the context still exists.
    void Release();

    // The largest texture side to use: the driver's own unless a smaller one is given
    // (0 goes back to the driver's).
    void LimitTextureSide(int Texels);

    // Takes a new frame; textures are made again only when the size or tiling changes.
    void Upload(const unsigned char *pRGB, int W, int H);

    // Draws the last frame uploaded. Columns has one entry per framebuffer column (left
    // first), Rows one per framebuffer row (bottom first): the picture column, or the
    // frame row counted from the bottom, shown there, or -1 for the background.
    void Draw(const std::vector<int> &Columns, const std::vector<int> &Rows);

private:
    struct Tile {
        int X = 0;
        int Y = 0;
        int Columns = 0;
        int Rows = 0;
        unsigned Texture = 0;
    };

    void MakeTiles(int W, int H);
    void DeleteTiles();
    void UploadMap(unsigned Texture, const std::vector<int> &Map);
    int TextureSide() const;

    QOpenGLExtraFunctions *GL = nullptr;
    std::unique_ptr<QOpenGLShaderProgram> Program;
    std::vector<Tile> Tiles;
    unsigned ColumnMap = 0;
    unsigned RowMap = 0;
    int DriverTextureSide = 0;
    int TextureSideLimit = 0;
    int TiledW = 0;
    int TiledH = 0;
};
