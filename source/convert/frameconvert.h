#pragma once

#include "colour/colourchoice.h"
#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

// Converts one frame of any layout, its bytes as the file holds them (Layout.FrameBytes),
// into 3 * W * H bytes of R, G, B, bottom row of the picture first, through the composer of
// its path: RGB layouts show their bytes under every choice (ShowRGBFrame), YUV layouts
// convert by the classic formula (ConvertClassicFrame) or, under the other choices, at their
// full precision by the standard's equations (ConvertStandardFrame).
void ConvertFrameToRGB(const FrameLayout &Layout, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                       unsigned char *pRGB);
