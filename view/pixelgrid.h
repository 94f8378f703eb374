#pragma once

#include <vector>

#include "screenmapping.h"

// Zooms from which a zoomed view marks its pixels: grid lines between them from
// GridZoom screen pixels a picture pixel, their samples written in them from ValuesZoom.
constexpr float GridZoom = 8.0f;
constexpr float ValuesZoom = 48.0f;

// The grid's colour, R = G = B.
constexpr unsigned char GridGrey = 96;

// Paints a line one screen pixel wide between every two neighbouring picture pixels of the
// screen part that ResampleToScreen built from the same maps and spans: on the first
// screen column and row of each pixel's cell but the span's first.
void DrawPixelGrid(const std::vector<int> &Columns, const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y,
                   unsigned char *pScreen);
