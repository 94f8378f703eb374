#include "pixelvalues.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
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

QString ValueText(const PixelSamples &S)
{
    const char *L = S.Letters();
    return QStringLiteral("%1 %2\n%3 %4\n%5 %6").arg(QChar(L[0])).arg(S.Y).arg(QChar(L[1])).arg(S.U).arg(QChar(L[2])).arg(S.V);
}

bool IsLight(const unsigned char *pRGB)
{
    return 299 * pRGB[0] + 587 * pRGB[1] + 114 * pRGB[2] >= 128 * 1000;
}

} // namespace

void DrawPixelValues(const std::vector<int> &Columns, const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y,
                     float Zoom, int PictureHeight, const SampleSource &Samples, unsigned char *pScreen)
{
    const int W = X.End - X.First, H = Y.End - Y.First;
    const int Cell = static_cast<int>(std::ceil(Zoom));
    QImage Screen(pScreen, W, H, W * 3, QImage::Format_RGB888);
    QPainter Painter(&Screen);
    // The rows are bottom first: flipped, the text reads upright on screen.
    Painter.translate(0, H);
    Painter.scale(1, -1);
    QFont Font = Painter.font();
    Font.setStyleStrategy(QFont::NoAntialias);
    Font.setPixelSize(std::clamp(Cell / 5, 9, 48));
    Painter.setFont(Font);
    for (const Run &Row : RunsOf(Rows, Y, Cell)) {
        for (const Run &Column : RunsOf(Columns, X, Cell)) {
            const std::optional<PixelSamples> S = Samples(Column.Pixel, PictureHeight - 1 - Row.Pixel);
            if (!S)
                continue;
            const unsigned char *pShown = pScreen + (size_t(Row.End - 1 - Y.First) * W + (Column.End - 1 - X.First)) * 3;
            Painter.setPen(IsLight(pShown) ? Qt::black : Qt::white);
            const QRect Visible(Column.First - X.First, H - (Row.End - Y.First), Column.End - Column.First,
                                Row.End - Row.First);
            const QRect Whole(Column.CellFirst - X.First, H - (Row.CellEnd - Y.First),
                              Column.CellEnd - Column.CellFirst, Row.CellEnd - Row.CellFirst);
            Painter.setClipRect(Visible);
            Painter.drawText(Whole, Qt::AlignCenter, ValueText(*S));
        }
    }
}
