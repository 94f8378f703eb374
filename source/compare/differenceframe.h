#pragma once

#include "layout/yuvlayout.h"

// The difference of two comparable frames as a frame of the first one's layout, for the
// conversion to show like any other: each sample is the middle of the depth's range (128, or
// 512 at 10 bits) plus Gain times the absolute difference of the two samples there, held
// below the range's top (255 or 1023), so equal samples read as neutral grey. Samples are
// taken as the files hold them, 10-bit words whole.
void MakeDifferenceFrame(const FrameLayout &A, const unsigned char *pA, const FrameLayout &B,
                         const unsigned char *pB, int Gain, unsigned char *pOut);
