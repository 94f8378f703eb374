#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "layout/pixelsamples.h"
#include "screenmapping.h"

// Where the view gets the samples of picture pixel (x, y), from the top-left corner; none
// when it has none for that pixel.
using SampleSource = std::function<std::optional<PixelSamples>(int x, int y)>;

// The pixel size of the text written in cells of Cell screen pixels.
int ValueTextSize(int Cell);

// Writes each pixel's samples, as stored, into its cell of the screen part that
// ResampleToScreen built from the same maps and spans (rows bottom first): black on a
// light pixel, white on a dark one, in unsmoothed glyphs (GlyphAtlas), so that a cell
// holds only its pixel's colour, the text's and the grid's. Zoom sizes the text and places it in cells the view's
// edge cuts, so that it does not move within its pixel as the picture is dragged.
void DrawPixelValues(const std::vector<int> &Columns, const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y,
                     float Zoom, int PictureHeight, const SampleSource &Samples, unsigned char *pScreen);
