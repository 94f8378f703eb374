#include "viewplacement.h"

#include <algorithm>

ViewPlacement FitPlacement(int ViewW, int ViewH, int W, int H)
{
    // The factors are single precision, as GL's pixel zoom takes them; the position is
    // computed in double and truncated, so both match the zoom GL actually applies.
    const float sx = static_cast<float>(static_cast<double>(ViewW) / W);
    const float sy = static_cast<float>(static_cast<double>(ViewH) / H);
    ViewPlacement p;
    p.Zoom = sy <= sx ? sy : sx;
    p.X = static_cast<int>((ViewW - W * static_cast<double>(p.Zoom)) * 0.5);
    p.Y = static_cast<int>((ViewH - H * static_cast<double>(p.Zoom)) * 0.5);
    return p;
}

ViewPlacement ActualSizePlacement(int ViewW, int ViewH, int W, int H)
{
    if (W < ViewW && H < ViewH)
        return CentredPlacement(ViewW, ViewH, W, H);
    return ViewPlacement();
}

int BoundedPan(int Offset, int Shown, int Length)
{
    return std::clamp(Offset, 0, std::max(0, Length - Shown));
}

ViewPlacement CentredPlacement(int ViewW, int ViewH, int W, int H)
{
    ViewPlacement p;
    p.X = (ViewW - W) / 2;
    p.Y = (ViewH - H) / 2;
    return p;
}
