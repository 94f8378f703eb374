/*
 * Keeps a picture in integer textures and draws it with one full-viewport triangle per tile, each
 * cut by the scissor box to the screen part that shows the tile. Initialize has to succeed first,
 * as Upload and Draw return at once without a program. Upload refills the tiles, and Draw sends
 * both maps, then matches them against each tile's place in the picture. Tile places and the maps
 * count in picture pixels, while texture widths count in bytes, three to a pixel.
 */
#include "picturerenderer.h"

#include "screenmapping.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <algorithm>

namespace {

// One triangle that covers the whole viewport; the scissor box cuts out each tile.
const char VertexShader[] = R"(#version 130
void main()
{
    gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID >> 1) * 4 - 1), 0.0, 1.0);
}
)";

// Integer lookups only, so the bytes on screen are the frame's bytes.
const char FragmentShader[] = R"(#version 130
uniform isampler2D ColumnMap;
uniform isampler2D RowMap;
uniform usampler2D Tile;
uniform ivec2 TileOrigin;
void main()
{
    ivec2 Screen = ivec2(gl_FragCoord.xy);
    int Column = texelFetch(ColumnMap, ivec2(Screen.x, 0), 0).r - TileOrigin.x;
    int Row = texelFetch(RowMap, ivec2(Screen.y, 0), 0).r - TileOrigin.y;
    uvec3 RGB = uvec3(texelFetch(Tile, ivec2(3 * Column, Row), 0).r,
                      texelFetch(Tile, ivec2(3 * Column + 1, Row), 0).r,
                      texelFetch(Tile, ivec2(3 * Column + 2, Row), 0).r);
    gl_FragColor = vec4(vec3(RGB) / 255.0, 1.0);
}
)";

enum TextureUnit { TileUnit = 0, ColumnMapUnit = 1, RowMapUnit = 2 };

// Integer textures cannot be filtered, and the default minifying filter expects mipmaps, which are
// not made here; without both settings the texture is incomplete and its lookups are undefined.
void SetNearest(QOpenGLExtraFunctions *GL)
{
    GL->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GL->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace

PictureRenderer::PictureRenderer() = default;

// Deletes no textures, since the tiles and maps are plain GL names; Release has to run before
// this.
PictureRenderer::~PictureRenderer() = default;

bool PictureRenderer::Initialize()
{
    GL = QOpenGLContext::currentContext()->extraFunctions();
    GL->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &DriverTextureSide);
    Program = std::make_unique<QOpenGLShaderProgram>();
    if (!Program->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader)
        || !Program->addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader)
        || !Program->link()) {
        Program.reset();
        return false;
    }
    Program->bind();
    Program->setUniformValue("Tile", GLint(TileUnit));
    Program->setUniformValue("ColumnMap", GLint(ColumnMapUnit));
    Program->setUniformValue("RowMap", GLint(RowMapUnit));
    Program->release();

    // Only names so far; UploadMap gives them storage at each Draw.
    GLuint Maps[2];
    GL->glGenTextures(2, Maps);
    ColumnMap = Maps[0];
    RowMap = Maps[1];
    return true;
}

void PictureRenderer::Release()
{
    if (!GL)
        return;
    DeleteTiles();
    const GLuint Maps[2] = {ColumnMap, RowMap};
    GL->glDeleteTextures(2, Maps);
    ColumnMap = RowMap = 0;
    Program.reset();
    GL = nullptr;
}

// Makes no GL call: zeroing the tiled size makes the next Upload cut new tiles, and until then
// Draw goes on with the old ones.
void PictureRenderer::LimitTextureSide(int Texels)
{
    TextureSideLimit = Texels;
    TiledW = TiledH = 0;
}

int PictureRenderer::TextureSide() const
{
    return TextureSideLimit > 0 ? std::min(TextureSideLimit, DriverTextureSide) : DriverTextureSide;
}

void PictureRenderer::Upload(const unsigned char *pRGB, int W, int H)
{
    if (!Program)
        return;
    if (W != TiledW || H != TiledH)
        MakeTiles(W, H);
    GL->glActiveTexture(GL_TEXTURE0 + TileUnit);
    // Each tile reads its part of the frame in place: rows of the whole frame's length.
    GL->glPixelStorei(GL_UNPACK_ROW_LENGTH, 3 * W);
    for (const Tile &T : Tiles) {
        // Skips count in texels of one byte, so a tile starting at pixel column 2 skips 6.
        GL->glPixelStorei(GL_UNPACK_SKIP_PIXELS, 3 * T.X);
        GL->glPixelStorei(GL_UNPACK_SKIP_ROWS, T.Y);
        GL->glBindTexture(GL_TEXTURE_2D, T.Texture);
        GL->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3 * T.Columns, T.Rows, GL_RED_INTEGER, GL_UNSIGNED_BYTE, pRGB);
    }
    GL->glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    GL->glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    GL->glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    GL->glBindTexture(GL_TEXTURE_2D, 0);
}

// A tile is a third as many pixels wide as it may be high. With a side of 8, a 5 x 10 picture gets
// columns of 2, 2 and 1 pixels and rows of 8 and 2, six tiles in all.
void PictureRenderer::MakeTiles(int W, int H)
{
    DeleteTiles();
    TiledW = W;
    TiledH = H;
    const int Side = TextureSide();
    const int TileColumns = Side / 3;
    GL->glActiveTexture(GL_TEXTURE0 + TileUnit);
    for (int Y = 0; Y < H; Y += Side) {
        for (int X = 0; X < W; X += TileColumns) {
            Tile T{X, Y, std::min(TileColumns, W - X), std::min(Side, H - Y), 0};
            GL->glGenTextures(1, &T.Texture);
            GL->glBindTexture(GL_TEXTURE_2D, T.Texture);
            SetNearest(GL);
            GL->glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, 3 * T.Columns, T.Rows, 0, GL_RED_INTEGER,
                             GL_UNSIGNED_BYTE, nullptr);
            Tiles.push_back(T);
        }
    }
    // A driver out of memory keeps no picture rather than half of one.
    if (GL->glGetError() != GL_NO_ERROR)
        DeleteTiles();
}

// Forgetting the tiled size as well makes the next Upload try again after a failed allocation.
void PictureRenderer::DeleteTiles()
{
    for (const Tile &T : Tiles)
        GL->glDeleteTextures(1, &T.Texture);
    Tiles.clear();
    TiledW = TiledH = 0;
}

// Works on the active texture unit and leaves the map bound there for the shader, so the caller
// selects the unit first. The signed 32-bit format holds pixel numbers and -1 unchanged.
void PictureRenderer::UploadMap(unsigned Texture, const std::vector<int> &Map)
{
    GL->glBindTexture(GL_TEXTURE_2D, Texture);
    SetNearest(GL);
    GL->glTexImage2D(GL_TEXTURE_2D, 0, GL_R32I, GLsizei(Map.size()), 1, 0, GL_RED_INTEGER, GL_INT, Map.data());
}

void PictureRenderer::Draw(const std::vector<int> &Columns, const std::vector<int> &Rows)
{
    if (!Program || Tiles.empty() || Columns.empty() || Rows.empty())
        return;
    GL->glActiveTexture(GL_TEXTURE0 + ColumnMapUnit);
    UploadMap(ColumnMap, Columns);
    GL->glActiveTexture(GL_TEXTURE0 + RowMapUnit);
    UploadMap(RowMap, Rows);
    GL->glActiveTexture(GL_TEXTURE0 + TileUnit);

    Program->bind();
    GL->glEnable(GL_SCISSOR_TEST);
    for (const Tile &T : Tiles) {
        // Inside this box every map entry belongs to the tile, which keeps the shader's lookups
        // within the texture. Entries of -1 match no tile, so background pixels are left as they
        // were.
        const ScreenSpan X = SpanShowing(Columns, T.X, T.X + T.Columns);
        const ScreenSpan Y = SpanShowing(Rows, T.Y, T.Y + T.Rows);
        if (X.First == X.End || Y.First == Y.End)
            continue;
        GL->glScissor(X.First, Y.First, X.End - X.First, Y.End - Y.First);
        GL->glBindTexture(GL_TEXTURE_2D, T.Texture);
        GL->glUniform2i(Program->uniformLocation("TileOrigin"), T.X, T.Y);
        // The corners come from gl_VertexID alone, (-1, -1), (3, -1) and (-1, 3), so no vertex
        // buffer is needed.
        GL->glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    GL->glDisable(GL_SCISSOR_TEST);
    Program->release();
    // TileUnit comes last so that unit 0 is left active.
    for (int Unit : {RowMapUnit, ColumnMapUnit, TileUnit}) {
        GL->glActiveTexture(GL_TEXTURE0 + Unit);
        GL->glBindTexture(GL_TEXTURE_2D, 0);
    }
}
