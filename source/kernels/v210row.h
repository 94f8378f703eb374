#pragma once

#include <cstdint>

// A v210 row taken apart into 8-bit samples in vectors. The row's plain loop (layoutrows.cpp)
// defines the result and reads the row where no vector form runs.

// The first W pixels of the v210 row at pRow, narrowed as Narrowing does: W luma samples
// into pY and, where pU is not null, the (W + 1) / 2 chroma pairs' U and V into pU and pV.
// Reads no further than the end of the 128 bytes that hold the last pixel, which the row's
// padding keeps inside it; writes nothing past those samples. False, writing nothing,
// where the CPU level in use has no vector form.
bool V210RowInVectors(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV);

namespace v210kernels {

// The forms behind V210RowInVectors, for CPUs with AVX2 and with AVX-512 (F, BW, VL, VBMI).
void V210RowAVX2(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV);
void V210RowAVX512(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV);

} // namespace v210kernels
