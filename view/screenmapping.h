#pragma once

#include <vector>

// Which picture pixel each screen pixel shows, one axis at a time. Screen pixel x (its
// centre at x + 0.5, in framebuffer pixels from the view's left or bottom edge) shows
// picture pixel Offset + k, where k is the pixel whose zoomed cell
// [Start + Zoom * k, Start + Zoom * (k + 1)) holds the centre: the rule of GL's pixel
// rectangles, evaluated exactly for every zoom. Only k in [0, Shown) is drawn, and only
// picture pixels in [0, PictureLength); anything else shows the background (-1).
struct AxisPlacement {
    int Start = 0;          // raster position along the axis
    float Zoom = 1.0f;
    int Shown = 0;          // picture pixels drawn along the axis
    int Offset = 0;         // first picture pixel drawn (the pan at actual size)
    int PictureLength = 0;
};

std::vector<int> MapScreenAxis(int ScreenLength, const AxisPlacement &Axis);

// The screen pixels [First, End) whose picture pixels fall in [From, To); empty
// (First == End) when none does. Map comes from MapScreenAxis, so it rises where it is
// not -1 and every picture pixel it shows lies in one run.
struct ScreenSpan {
    int First = 0;
    int End = 0;
};

ScreenSpan SpanShowing(const std::vector<int> &Map, int From, int To);
