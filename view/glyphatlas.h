#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

// A run of set pixels in one row of a glyph, relative to its pen position on the baseline
// (Dy grows downwards).
struct GlyphRun {
    int Dy;
    int X0;
    int X1; // one past the last
};

// The area text may be written in, in top-down coordinates of a W x H RGB image whose
// rows are stored bottom first, as the view's screen part is.
struct TextTarget {
    unsigned char *pPixels;
    int W;
    int H;
    int ClipLeft, ClipTop, ClipRight, ClipBottom; // [Left, Right) x [Top, Bottom)
};

// The ASCII glyphs of the application's font at one pixel size, each drawn once by Qt's
// painter without smoothing and kept as runs of set pixels: writing many short texts then
// costs only their set pixels, where the painter spends far more on laying each text out.
class GlyphAtlas
{
public:
    explicit GlyphAtlas(int PixelSize);

    int Ascent() const { return FontAscent; }
    int Height() const { return FontHeight; }
    int LineSpacing() const { return FontLineSpacing; }
    int Width(const QString &Text) const;
    // Writes Text with its pen starting at (x, Baseline) in the colour Grey (0 or 255 in
    // every channel), clipped to the target's clip rectangle. Characters outside ASCII are
    // left out.
    void Write(const QString &Text, int x, int Baseline, unsigned char Grey, const TextTarget &Target) const;

    // The atlas of that size, made on first use; for the GUI thread.
    static const GlyphAtlas &OfSize(int PixelSize);

private:
    // Pens and advances in 64ths of a pixel, as the painter places glyphs: each glyph at
    // the whole pixel its pen lies in.
    struct Glyph {
        int Advance64 = 0;
        std::vector<GlyphRun> Runs;
    };
    std::array<Glyph, 128> Glyphs;
    int FontAscent = 0;
    int FontHeight = 0;
    int FontLineSpacing = 0;
};
