#pragma once

#include "kernels/kerneltable.h"
#include "layout/yuvlayout.h"

#include <cstdint>

// The rows of the layouts after YUV 400 as the conversion reads them, one component at a
// time in tight loops over the frame's bytes, each where the layout's row puts it (its plane,
// step and offset), so that a semi-planar layout reads right whichever way round its pairs
// are. Each reads what LayoutSamples reads sample by sample.

// Row y of a YUV layout, from column First (even), Count pixels: its luma into pY and,
// where pU is not null, the chroma of those pixels at the conversion's chroma positions
// (ConversionSubsampling) into pU and pV; at the layout's depth, or narrowed to 8 bits
// (Narrowing), whole v210 rows through V210, the table's step.
void LaterRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, uint16_t *pY,
              uint16_t *pU, uint16_t *pV);
void LaterRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, V210RowNarrower V210,
              uint8_t *pY, uint8_t *pU, uint8_t *pV);
