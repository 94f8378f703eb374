#pragma once

#include <vector>

#include "screenmapping.h"

// Builds the part of the screen that shows the picture, one screen pixel per pixel: for
// every screen pixel in the spans, the three bytes of the picture pixel that the column
// and row maps name. pFrame is a W-pixel-wide RGB frame, rows bottom first; pOut receives
// (X.End - X.First) x (Y.End - Y.First) RGB pixels, rows bottom first and tightly packed,
// ready for GL at zoom 1. Every map entry inside the spans names a pixel of the frame.
void ResampleToScreen(const unsigned char *pFrame, int W, const std::vector<int> &Columns,
                      const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y, unsigned char *pOut);
