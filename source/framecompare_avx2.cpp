// The comparison's plain loops as the vectoriser builds them for AVX2.
#include "framecompare_kernels.h"
#include "kerneltarget.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

// The plain loops are included inside this region so that their own copies are built for AVX2. The
// standard headers come before it, so their inline functions keep the baseline instruction set.
KERNEL_TARGET_PUSH("avx2")

#include "framecompare_plain.h"

namespace comparekernels {

RunTotals CompareBytesAVX2(const uint8_t *A, const uint8_t *B, int Count)
{
    return CompareRunPlain(A, B, Count);
}

RunTotals CompareWordsAVX2(const uint16_t *A, const uint16_t *B, int Count)
{
    return CompareRunPlain(A, B, Count);
}

void ColumnSumsBytesAVX2(const uint8_t *A, const uint8_t *B, int64_t Stride, int Width, uint32_t *Sums[4])
{
    ColumnSumsPlain(A, B, Stride, Width, Sums[0], Sums[1], Sums[2], Sums[3]);
}

void ColumnSumsWordsAVX2(const uint16_t *A, const uint16_t *B, int64_t Stride, int Width, uint64_t *Sums[4])
{
    // Words need the 64-bit sums: eight squares of 65535 in one column pass 2^32.
    ColumnSumsPlain(A, B, Stride, Width, Sums[0], Sums[1], Sums[2], Sums[3]);
}

} // namespace comparekernels

KERNEL_TARGET_POP
