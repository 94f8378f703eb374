// The comparison's inner loops written plainly for the vectoriser. Included by
// framecompare.cpp for the baseline instruction set and by framecompare_avx2.cpp inside its
// AVX2 region, so each gets its own copy (an unnamed namespace) built for its vectors.
#include "framecompare_kernels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace {

using comparekernels::RunTotals;

// Count samples of each plane, next to each other; at most 4096 when T is a byte, so that
// 32-bit sums of squares cannot overflow.
template <typename T>
inline RunTotals CompareRunPlain(const T *A, const T *B, int Count)
{
    using Sum = std::conditional_t<sizeof(T) == 1, uint32_t, uint64_t>;
    Sum Squares = 0;
    uint32_t Differing = 0;
    int Max = 0;
    for (int i = 0; i < Count; ++i) {
        const int d = std::abs(int(A[i]) - int(B[i]));
        Squares += Sum(uint32_t(d) * uint32_t(d));
        Differing += d != 0;
        Max = std::max(Max, d);
    }
    return {uint64_t(Squares), int64_t(Differing), Max};
}

// Sums down four rows of Width samples, Stride apart: each column's samples of both
// planes, their squares together and their products. Bytes sum in 32 bits, words in 64.
// The sums never overlap the samples; saying so lets the loop be vectorised.
template <typename T, typename Sum>
inline void ColumnSumsPlain(const T *__restrict A, const T *__restrict B, int64_t Stride, int Width,
                            Sum *__restrict pA, Sum *__restrict pB, Sum *__restrict pSquares,
                            Sum *__restrict pProducts)
{
    for (int x = 0; x < Width; ++x) {
        Sum a = 0, b = 0, Squares = 0, Products = 0;
        for (int y = 0; y < 4; ++y) {
            const Sum SampleA = A[y * Stride + x], SampleB = B[y * Stride + x];
            a += SampleA;
            b += SampleB;
            Squares += SampleA * SampleA + SampleB * SampleB;
            Products += SampleA * SampleB;
        }
        pA[x] = a;
        pB[x] = b;
        pSquares[x] = Squares;
        pProducts[x] = Products;
    }
}

} // namespace
