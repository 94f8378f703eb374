#pragma once

// The difference picture's loop over 8-bit samples built for AVX2
// (differenceframe_avx2.cpp); call it only where the CPU level in use allows.

#include <cstdint>

namespace differencekernels {

// pOut[i] = 128 + min(127, Gain * |pA[i] - pB[i]|), for a Gain from 1 to 256.
void DifferenceBytesAVX2(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain);

} // namespace differencekernels
