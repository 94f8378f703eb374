#include "screenmapping.h"

#include <cmath>

namespace {

// The k with Zoom * k <= d < Zoom * (k + 1). Zoom is a float and |k| stays far below
// 2^29, so every product is exact in double and the two corrections settle the rounding
// of the division.
long long CellHolding(double d, double Zoom)
{
    auto k = static_cast<long long>(std::floor(d / Zoom));
    while (Zoom * static_cast<double>(k) > d)
        --k;
    while (Zoom * static_cast<double>(k + 1) <= d)
        ++k;
    return k;
}

} // namespace

long long PixelAtScreen(int x, const AxisPlacement &Axis)
{
    return Axis.Offset + CellHolding(x + 0.5 - Axis.Start, Axis.Zoom);
}

void MapScreenAxis(int ScreenLength, const AxisPlacement &Axis, std::vector<int> &Map)
{
    Map.assign(ScreenLength > 0 ? ScreenLength : 0, -1);
    if (!(Axis.Zoom > 0.0f))
        return;
    for (int x = 0; x < ScreenLength; ++x) {
        const long long Pixel = PixelAtScreen(x, Axis);
        if (Pixel - Axis.Offset < Axis.Shown && Pixel >= 0 && Pixel < Axis.PictureLength)
            Map[x] = static_cast<int>(Pixel);
    }
}

ScreenSpan SpanShowing(const std::vector<int> &Map, int From, int To)
{
    ScreenSpan Span;
    const int Length = static_cast<int>(Map.size());
    while (Span.First < Length && (Map[Span.First] < From || Map[Span.First] >= To))
        ++Span.First;
    Span.End = Span.First;
    while (Span.End < Length && Map[Span.End] >= From && Map[Span.End] < To)
        ++Span.End;
    return Span;
}
