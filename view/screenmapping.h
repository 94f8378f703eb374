#pragma once

#include <vector>

// Which picture pixel each screen pixel shows, one axis at a time. Screen pixel x (its
// centre at x + 0.5, in framebuffer pixels from the view's left or bottom edge) shows
// picture pixel Offset + k, where k is the pixel whose zoomed cell
// [Start + Zoom * k, Start + Zoom * (k + 1)) holds the centre: the rule of GL's pixel
// rectangles, evaluated exactly for every zoom. Only k below Shown is drawn, and only
// picture pixels in [0, PictureLength); anything else shows the background (-1). Cells
// left of Start (k < 0) show the pixels before Offset: a zoomed view pins one pixel's
// cell to a whole screen position, which no whole Start for pixel 0 could do below 1:1.
struct AxisPlacement {
    int Start = 0;          // raster position along the axis: where pixel Offset's cell begins
    float Zoom = 1.0f;
    int Shown = 0;          // cells drawn from Start on
    int Offset = 0;         // picture pixel whose cell begins at Start (the pan at actual size)
    int PictureLength = 0;

    bool operator==(const AxisPlacement &Other) const
    {
        return Start == Other.Start && Zoom == Other.Zoom && Shown == Other.Shown
               && Offset == Other.Offset && PictureLength == Other.PictureLength;
    }
};

// The picture pixel whose cell holds the centre of screen pixel x, inside the picture or not.
long long PixelAtScreen(int x, const AxisPlacement &Axis);

// Fills Map with one entry per screen pixel, reusing its storage.
void MapScreenAxis(int ScreenLength, const AxisPlacement &Axis, std::vector<int> &Map);

// One axis's map, made anew only when the screen length or the placement changes, so that
// painting frame after frame allocates and computes nothing.
class AxisMap
{
public:
    const std::vector<int> &For(int ScreenLength, const AxisPlacement &Axis)
    {
        if (ScreenLength != Length || !(Axis == MappedAxis)) {
            MapScreenAxis(ScreenLength, Axis, Map);
            Length = ScreenLength;
            MappedAxis = Axis;
        }
        return Map;
    }

private:
    int Length = -1;
    AxisPlacement MappedAxis;
    std::vector<int> Map;
};

// The screen pixels [First, End) whose picture pixels fall in [From, To); empty
// (First == End) when none does. Map comes from MapScreenAxis, so it rises where it is
// not -1 and every picture pixel it shows lies in one run.
struct ScreenSpan {
    int First = 0;
    int End = 0;
};

ScreenSpan SpanShowing(const std::vector<int> &Map, int From, int To);
