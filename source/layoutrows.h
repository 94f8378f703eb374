#pragma once

#include "yuvconvert.h"
#include "yuvlayout.h"

#include <cstdint>

// The rows of the layouts after YUV 400 as the conversion reads them, one plane at a time
// in tight loops over the frame's bytes. Each reads what LayoutSamples reads sample by
// sample.

// Row y of a YUV layout, from column First (even), Count pixels: its luma into pY and,
// where pU is not null, the chroma of those pixels at the conversion's chroma positions
// (ConversionSubsampling) into pU and pV; at the layout's depth, or narrowed to 8 bits
// (Narrowing).
void LaterRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, uint16_t *pY,
              uint16_t *pU, uint16_t *pV);
void LaterRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, uint8_t *pY,
              uint8_t *pU, uint8_t *pV);

// Row y of an RGB layout as 3 * W bytes of R, G, B, deeper samples narrowed to 8 bits; the
// mask's three switches stand for R, G and B, and a switched-off channel reads as 0.
void RGBRow(const FrameLayout &L, const unsigned char *pFrame, int y, PlaneMask Mask, uint8_t *pOut);
