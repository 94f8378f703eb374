#pragma once

#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

// A frame of an RGB layout as it stands: no matrix, whatever the colour choice. Its R, G and
// B samples (10-bit ones narrowed as Narrowing does) fill 3 * W * H bytes, bottom row of
// the picture first. The plane mask's three switches stand for R, G and B: a switched-off
// channel reads as 0, so the picture shows the other two.
void ShowRGBFrame(const FrameLayout &Layout, const unsigned char *pFrame, PlaneMask Mask, unsigned char *pRGB);
