#pragma once

#include "colour/colourchoice.h"
#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

// Converts one frame of any layout, its bytes as the file holds them (Layout.FrameBytes),
// into 3 * W * H bytes of R, G, B, bottom row of the picture first. Every layout reaches the
// same formula and kernels through ConvertPlanarRows: planar frames of bytes as they are,
// of words and packed ones too where the kernel reads such rows itself, and the others
// unpacked a block of rows at a time into planes. Colours other than the classic
// formula convert the samples at their full precision by the standard's equations. RGB
// layouts show their bytes under every choice (ShowRGBFrame).
void ConvertFrameToRGB(const FrameLayout &Layout, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                       unsigned char *pRGB);
