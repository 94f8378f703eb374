#pragma once

#include "screenmapping.h"

// Zoomed views: which zooms there are, and where a zoomed picture sits along one axis.
// Zooms are levels 2^(Level / 4) device pixels per picture pixel, so 1:1 and every power
// of two are met exactly whichever way they are reached.
constexpr int MinZoomLevel = -16;  // 1/16
constexpr int MaxZoomLevel = 32;   // 256
constexpr int CoarseZoomStride = 4;  // a step of two
constexpr int FineZoomStride = 1;    // a step of 2^(1/4)

float ZoomOfLevel(int Level);

// The level Steps (not 0) strides of Stride levels away from Zoom (up when Steps > 0): the first
// stride lands on the nearest multiple of Stride past Zoom, so a zoom between levels, as a
// fitted one is, moves to the next level rather than off the grid. Held to the limits.
int ZoomLevelAfter(float Zoom, int Steps, int Stride);

// Axis zoomed to NewZoom about screen pixel At: the picture pixel under At stays under it,
// in about the same place within its cell. The result pins a pixel's cell to a whole
// screen position and draws every pixel of the picture (Shown reaches its end).
AxisPlacement ZoomedAbout(const AxisPlacement &Axis, float NewZoom, int At);

// Axis held where a drag may take it in a view ViewLength long: a picture longer than the
// view covers it, a shorter one lies wholly inside it. An axis already there is returned
// as it is; one that is not is moved the least, with its nearer edge on the view's edge.
AxisPlacement HeldInView(const AxisPlacement &Axis, int ViewLength);
