#pragma once

#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

// Converts one frame of any layout by the standard colour equations of Colours (a standard
// choice) into 3 * W * H bytes of R, G, B, bottom row of the picture first. Samples are taken
// at their full depth; switched-off planes read as the classic values scaled to that depth.
void ConvertStandardFrame(const FrameLayout &Layout, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                          unsigned char *pRGB);
