#pragma once

#include "yuvconvert.h"
#include "yuvlayout.h"

#include <cstdint>

// What a switched-off plane reads as, and a chroma position past the plane (at the depth).
struct SampleConstants {
    uint16_t MaskedLuma = 100;
    uint16_t NeutralChroma = 128;
};

// The samples of pixels Col .. Col + N - 1 of picture row Row as the layout stores them, at
// its depth: each pixel's own Y, U and V, with the chroma positions of the classic conversion
// (FrameLayout's stride and count). A 10-bit word above 1023 reads as 1023.
void ReadSampleRow(const FrameLayout &L, const unsigned char *pFrame, int Row, int Col, int N, PlaneMask Mask,
                   SampleConstants Constants, uint16_t *Y, uint16_t *U, uint16_t *V);
