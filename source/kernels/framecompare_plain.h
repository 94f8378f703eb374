// The comparison's inner loops written plainly for the vectoriser. Included by
// framecompare.cpp for the baseline instruction set and by framecompare_avx2.cpp inside its
// AVX2 region, so each gets its own copy (an unnamed namespace) built for its vectors.
#include "kernels/framecompare_kernels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace {

using comparekernels::MaxSSIMSample;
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

// The sums over the 4 x 4 blocks of one row of blocks of two planes, Stride apart:
// Sums[0..3][b] get block b's samples of A, of B, their squares together and their
// products. 32 bits hold a window's sums of samples of up to 12 bits (2 * 64 * 4095² is
// below 2^31); false, with the sums not to be used, when a sample is larger.
template <typename T>
inline bool BlockRowSumsPlain(const T *A, const T *B, int64_t Stride, int Blocks, int32_t *const Sums[4])
{
    int Largest = 0;
    for (int b = 0; b < Blocks; ++b) {
        int32_t a = 0, c = 0, Squares = 0, Products = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 4 * b; x < 4 * b + 4; ++x) {
                const int32_t SampleA = A[y * Stride + x], SampleB = B[y * Stride + x];
                Largest = std::max({Largest, SampleA, SampleB});
                if (Largest > MaxSSIMSample)
                    return false;
                a += SampleA;
                c += SampleB;
                Squares += SampleA * SampleA + SampleB * SampleB;
                Products += SampleA * SampleB;
            }
        Sums[0][b] = a;
        Sums[1][b] = c;
        Sums[2][b] = Squares;
        Sums[3][b] = Products;
    }
    return true;
}

// One 8 x 8 window's SSIM from its sums of the two planes' samples, their squares together
// and their products; every level evaluates it in this order, so that all give the same bits.
inline double WindowSSIMPlain(double s1, double s2, double Squares, double Products, double C1, double C2)
{
    const double Variances = Squares * 64 - s1 * s1 - s2 * s2;
    const double Covariance = Products * 64 - s1 * s2;
    return (2 * s1 * s2 + C1) * (2 * Covariance + C2) / ((s1 * s1 + s2 * s2 + C1) * (Variances + C2));
}

// The SSIM of the Windows windows of a row of windows: window b covers blocks b and b + 1
// of the block rows Above and Below (sums as BlockRowSumsPlain gives them).
inline void WindowRowSSIMPlain(const int32_t *const Above[4], const int32_t *const Below[4], int Windows, double C1,
                               double C2, double *Out)
{
    for (int b = 0; b < Windows; ++b) {
        double Sum[4];
        for (int k = 0; k < 4; ++k)
            Sum[k] = double(Above[k][b] + Above[k][b + 1] + Below[k][b] + Below[k][b + 1]);
        Out[b] = WindowSSIMPlain(Sum[0], Sum[1], Sum[2], Sum[3], C1, C2);
    }
}

} // namespace
