#pragma once

#include "kernels/planemask.h"
#include "layout/yuvlayout.h"

// Converts one frame of a YUV layout, its bytes as the file holds them (Layout.FrameBytes),
// by the classic formula into 3 * W * H bytes of R, G, B, bottom row of the picture first.
// Every layout reaches the table's classic kernel: planar frames of bytes as they stand, of
// words and packed ones too where the kernel reads such rows itself, and the others unpacked
// a block of rows at a time into planes.
void ConvertClassicFrame(const FrameLayout &Layout, const unsigned char *pFrame, PlaneMask Mask,
                         unsigned char *pRGB);

// The same for a frame of YUV420, YUV422 or YUV444 whose three planes lie anywhere.
void ConvertClassicPlanes(const FrameLayout &Layout, const unsigned char *pY, const unsigned char *pU,
                          const unsigned char *pV, PlaneMask Mask, unsigned char *pRGB);
