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
// Sums[0..3]: each column's samples of A, of B, their squares together, their products.
void ColumnSumsBytesAVX2(const uint8_t *A, const uint8_t *B, int64_t Stride, int Width, uint32_t *Sums[4]);
void ColumnSumsWordsAVX2(const uint16_t *A, const uint16_t *B, int64_t Stride, int Width, uint64_t *Sums[4]);

} // namespace comparekernels
