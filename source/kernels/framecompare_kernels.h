#pragma once

// The comparison's loops built for AVX2 (framecompare_avx2.cpp); call them only where the
// CPU level in use allows.

#include <cstdint>

namespace comparekernels {

// What a run of samples of two planes adds up to.
struct RunTotals {
    uint64_t SquaredError;
    int64_t Differing;
    int Max; // the largest difference
};

RunTotals CompareBytesAVX2(const uint8_t *A, const uint8_t *B, int Count);
RunTotals CompareWordsAVX2(const uint16_t *A, const uint16_t *B, int Count);

// The largest sample whose SSIM sums the 32-bit loops take.
constexpr int MaxSSIMSample = 4095;

// As BlockRowSumsPlain and WindowRowSSIMPlain (framecompare_plain.h) give them.
bool BlockRowSumsBytesAVX2(const uint8_t *A, const uint8_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4]);
bool BlockRowSumsWordsAVX2(const uint16_t *A, const uint16_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4]);
void WindowRowSSIMAVX2(const int32_t *const Above[4], const int32_t *const Below[4], int Windows, double C1, double C2,
                       double *Out);

} // namespace comparekernels
