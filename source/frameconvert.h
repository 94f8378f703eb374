#pragma once

#include "yuvconvert.h"
#include "yuvlayout.h"

// Converts one frame of any layout, its bytes as the file holds them (Layout.FrameBytes),
// into 3 * W * H bytes of R, G, B, bottom row of the picture first. The layouts other than
// 8-bit planar are unpacked a block of rows at a time into 8-bit planes that
// ConvertPlanarRows reads, so every layout gets the same formula and the same kernels.
void ConvertFrameToRGB(const FrameLayout &Layout, const unsigned char *pFrame, PlaneMask Mask,
                       unsigned char *pRGB);
