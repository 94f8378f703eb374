/*
 * Splits both maps into runs of screen pixels showing the same picture pixel, then centres three
 * lines of text in the cell where a column run meets a row run. Maps and screen bytes go bottom
 * row first while text is placed top-down, so vertical positions are flipped on the way.
 */
#include "pixelvalues.h"

#include "glyphatlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One pixel's run of screen pixels along an axis, [First, End), and the cell it would
// fill were the view's edges not in the way.
struct Run {
    int Pixel;
    int First;
    int End;
    int CellFirst;
    int CellEnd;
};

// Only a short run touching the span's edge is widened to Cell, outwards past that edge. With Cell
// 5, a first run [0, 3) gets the cell [-2, 3), so its text stays centred where the whole cell
// would have it.
std::vector<Run> RunsOf(const std::vector<int> &Map, ScreenSpan Span, int Cell)
{
    std::vector<Run> Runs;
    for (int s = Span.First; s < Span.End;) {
        int e = s + 1;
        while (e < Span.End && Map[e] == Map[s])
            ++e;
        Run R{Map[s], s, e, s, e};
        if (e - s < Cell && s == Span.First)
            R.CellFirst = e - Cell;
        else if (e - s < Cell && e == Span.End)
            R.CellEnd = s + Cell;
        Runs.push_back(R);
        s = e;
    }
    return Runs;
}

// The three lines written in a pixel's cell.
std::array<QString, 3> ValueLines(const PixelSamples &S)
{
    const char *L = S.Letters();
    return {QStringLiteral("%1 %2").arg(QChar(L[0])).arg(S.Y), QStringLiteral("%1 %2").arg(QChar(L[1])).arg(S.U),
            QStringLiteral("%1 %2").arg(QChar(L[2])).arg(S.V)};
}

// The luma weights add up to 1000, so the test is exact in integers: grey 128 is light and 127
// dark.
bool IsLight(const unsigned char *pRGB)
{
    return 299 * pRGB[0] + 587 * pRGB[1] + 114 * pRGB[2] >= 128 * 1000;
}

} // namespace

int ValueTextSize(int Cell)
{
    return std::clamp(Cell / 5, 9, 48);
}

void DrawPixelValues(const std::vector<int> &Columns, const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y,
                     float Zoom, int PictureHeight, const SampleSource &Samples, unsigned char *pScreen)
{
    const int W = X.End - X.First, H = Y.End - Y.First;
    const int Cell = static_cast<int>(std::ceil(Zoom));
    const GlyphAtlas &Glyphs = GlyphAtlas::OfSize(ValueTextSize(Cell));
    const int BlockHeight = 2 * Glyphs.LineSpacing() + Glyphs.Height();
    const std::vector<Run> ColumnRuns = RunsOf(Columns, X, Cell);
    for (const Run &Row : RunsOf(Rows, Y, Cell)) {
        // Top-down: the rows are bottom first, and text reads upright on screen.
        const int CellTop = H - (Row.CellEnd - Y.First), CellHeight = Row.CellEnd - Row.CellFirst;
        const int FirstBaseline = CellTop + (CellHeight - BlockHeight) / 2 + Glyphs.Ascent();
        for (const Run &Column : ColumnRuns) {
            // Maps count rows from the bottom, samples from the top: in a picture 100 high, row 0
            // asks for y = 99.
            const std::optional<PixelSamples> S = Samples(Column.Pixel, PictureHeight - 1 - Row.Pixel);
            if (!S)
                continue;
            // The run's last column and row, because DrawPixelGrid paints its lines on a cell's
            // first ones, and grid grey would misjudge the pixel's lightness.
            const unsigned char *pShown = pScreen + (size_t(Row.End - 1 - Y.First) * W + (Column.End - 1 - X.First)) * 3;
            const TextTarget Target{pScreen, W, H, Column.First - X.First, H - (Row.End - Y.First),
                                    Column.End - X.First, H - (Row.First - Y.First)};
            const int CellLeft = Column.CellFirst - X.First, CellWidth = Column.CellEnd - Column.CellFirst;
            const unsigned char Grey = IsLight(pShown) ? 0 : 255;
            int Baseline = FirstBaseline;
            for (const QString &Line : ValueLines(*S)) {
                Glyphs.Write(Line, CellLeft + (CellWidth - Glyphs.Width(Line)) / 2, Baseline, Grey, Target);
                Baseline += Glyphs.LineSpacing();
            }
        }
    }
}
