#pragma once

#include "kernels/planemask.h"
#include "layout/yuvlayout.h"

#include <cstdint>

// Row y of an RGB layout as 3 * W bytes of R, G, B, deeper samples narrowed to 8 bits; the
// mask's three switches stand for R, G and B, and a switched-off channel reads as 0.
// Streamed: written around the caches, as StreamsRGBFrame says for the picture; the frame
// then needs FinishStreamedRows.
void RGBRow(const FrameLayout &L, const unsigned char *pFrame, int y, PlaneMask Mask, bool Streamed, uint8_t *pOut);
