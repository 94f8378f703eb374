/*
 * Writes short ASCII texts straight into an RGB image from glyphs prepared in advance. The
 * constructor paints each printable character into a mask once and keeps its set pixels as runs
 * relative to the pen; Write then only clips and fills those runs. Width and Write both add up
 * advances in 64ths of a pixel, so fractions carry over from glyph to glyph. OfSize shares one
 * atlas per pixel size.
 */
#include "glyphatlas.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

QFont UnsmoothedFont(int PixelSize)
{
    QFont Font;
    Font.setStyleStrategy(QFont::NoAntialias);
    Font.setPixelSize(PixelSize);
    return Font;
}

// The pixel a pen position lies in.
int PixelOf(int Position64)
{
    // The shift rounds down for negative positions too: -1 lies in pixel -1, where a division by
    // 64 would give 0.
    return Position64 >> 6;
}

} // namespace

GlyphAtlas::GlyphAtlas(int PixelSize)
{
    const QFont Font = UnsmoothedFont(PixelSize);
    const QFontMetrics Metrics(Font);
    const QFontMetricsF FineMetrics(Font);
    FontAscent = Metrics.ascent();
    FontHeight = Metrics.height();
    FontLineSpacing = Metrics.lineSpacing();
    // Room for glyphs that reach past their advance or above the ascent.
    const int Pad = PixelSize;
    // The other codes below 128 keep an empty glyph with no advance, so they write nothing and
    // take no width.
    for (int c = 32; c < 127; ++c) {
        const QString Text(QChar(static_cast<char16_t>(c)));
        Glyph &G = Glyphs[c];
        G.Advance64 = qRound(FineMetrics.horizontalAdvance(Text) * 64);
        QImage Mask(Metrics.horizontalAdvance(Text) + 2 * Pad, FontHeight + 2 * Pad, QImage::Format_Grayscale8);
        Mask.fill(0);
        {
            QPainter Painter(&Mask);
            Painter.setFont(Font);
            Painter.setPen(Qt::white);
            Painter.drawText(QPoint(Pad, Pad + FontAscent), Text);
        }
        for (int y = 0; y < Mask.height(); ++y) {
            const uchar *pRow = Mask.constScanLine(y);
            for (int x = 0; x < Mask.width();) {
                if (pRow[x] < 128) {
                    ++x;
                    continue;
                }
                const int First = x;
                while (x < Mask.width() && pRow[x] >= 128)
                    ++x;
                // The text was drawn with its pen at column Pad and row Pad + FontAscent, which
                // become 0 here; rows above the baseline get a negative Dy.
                G.Runs.push_back({y - Pad - FontAscent, First - Pad, x - Pad});
            }
        }
    }
}

int GlyphAtlas::Width(const QString &Text) const
{
    int W64 = 0;
    for (const QChar c : Text)
        if (c.unicode() < Glyphs.size())
            W64 += Glyphs[c.unicode()].Advance64;
    // Rounded, as QFontMetrics gives a text's advance.
    return (W64 + 32) >> 6;
}

void GlyphAtlas::Write(const QString &Text, int x, int Baseline, unsigned char Grey, const TextTarget &Target) const
{
    // The clip rectangle is cut to the image, so no run can be written outside its pixels.
    const int Left = std::max(Target.ClipLeft, 0), Right = std::min(Target.ClipRight, Target.W);
    const int Top = std::max(Target.ClipTop, 0), Bottom = std::min(Target.ClipBottom, Target.H);
    int Pen64 = x * 64;
    for (const QChar c : Text) {
        if (c.unicode() >= Glyphs.size())
            continue;
        const Glyph &G = Glyphs[c.unicode()];
        const int Pen = PixelOf(Pen64);
        for (const GlyphRun &Run : G.Runs) {
            const int y = Baseline + Run.Dy;
            const int First = std::max(Pen + Run.X0, Left);
            const int End = std::min(Pen + Run.X1, Right);
            if (y < Top || y >= Bottom || First >= End)
                continue;
            // Turns the top-down y into a stored row: with H = 10, y = 0 is row 9.
            unsigned char *pRow = Target.pPixels + size_t(Target.H - 1 - y) * Target.W * 3;
            // One fill sets whole pixels because all three channels take the same value.
            std::memset(pRow + size_t(First) * 3, Grey, size_t(End - First) * 3);
        }
        Pen64 += G.Advance64;
    }
}

const GlyphAtlas &GlyphAtlas::OfSize(int PixelSize)
{
    // Atlases are never removed, so a returned reference stays valid while others are added.
    static std::map<int, std::unique_ptr<GlyphAtlas>> Made;
    std::unique_ptr<GlyphAtlas> &Atlas = Made[PixelSize];
    if (!Atlas)
        Atlas = std::make_unique<GlyphAtlas>(PixelSize);
    return *Atlas;
}
