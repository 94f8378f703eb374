#pragma once

// The vector forms of the RGB row step (rgbrows.cpp), which give exactly its bytes. Each
// writes R, G, B triples of the pixels from 0, each channel ANDed with its Keep byte.
#include "layout/yuvlayout.h"

#include <cstdint>

// 0xff for a channel shown, 0 for one switched off.
struct ChannelKeep {
    uint8_t R, G, B;
};

// One row of a planar RGB layout, its channels' samples already in R, G, B order.
struct RGBPlaneRows {
    const uint8_t *R, *G, *B;
};

namespace rgbkernels {

// Pixels of Order.PixelBytes (3 or 4) bytes; 8-bit samples, or 10-bit values in 16-bit
// little-endian words narrowed as NarrowTenBit says. Streamed: the cache lines the row
// covers whole written with non-temporal stores.
void PackedRowAVX512(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, bool Streamed, uint8_t *pOut);
void PlanarRowAVX512(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, bool Streamed, uint8_t *pOut);

// The AVX2 forms do whole vector steps alone, with ordinary stores, and return how many
// pixels they wrote; the plain loop writes the rest.
int PackedRowAVX2(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut);
int PlanarRowAVX2(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut);

} // namespace rgbkernels
