// The comparison's loops for AVX2: the runs of samples written with intrinsics, 32 bytes or
// 16 words a step; the column sums as the vectoriser builds them.
#include "kernels/framecompare_kernels.h"
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <immintrin.h>
#include <type_traits>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

#include "kernels/framecompare_plain.h"

namespace {

uint64_t SumOf32BitLanes(__m256i Sums)
{
    alignas(32) uint32_t Lanes[8];
    _mm256_store_si256(reinterpret_cast<__m256i *>(Lanes), Sums);
    uint64_t Total = 0;
    for (const uint32_t Lane : Lanes)
        Total += Lane;
    return Total;
}

// Adds the tail that is no whole step to the steps' totals.
RunTotals WithTail(RunTotals Steps, RunTotals Tail)
{
    return {Steps.SquaredError + Tail.SquaredError, Steps.Differing + Tail.Differing, std::max(Steps.Max, Tail.Max)};
}

} // namespace

namespace x86kernels {

// Count is at most 4096: each 32-bit lane of the squares then takes at most 512 squares of
// 255, and each byte counter of equal samples at most 128 steps.
RunTotals CompareBytesAVX2(const uint8_t *A, const uint8_t *B, int Count)
{
    const __m256i Zero = _mm256_setzero_si256();
    __m256i Squares = Zero, Max = Zero, Equal = Zero;
    int i = 0;
    for (; i + 32 <= Count; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(A + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(B + i));
        const __m256i d = _mm256_sub_epi8(_mm256_max_epu8(a, b), _mm256_min_epu8(a, b));
        Max = _mm256_max_epu8(Max, d);
        Equal = _mm256_sub_epi8(Equal, _mm256_cmpeq_epi8(a, b));
        const __m256i Low = _mm256_unpacklo_epi8(d, Zero), High = _mm256_unpackhi_epi8(d, Zero);
        Squares = _mm256_add_epi32(Squares, _mm256_add_epi32(_mm256_madd_epi16(Low, Low), _mm256_madd_epi16(High, High)));
    }
    alignas(32) uint8_t MaxLanes[32];
    _mm256_store_si256(reinterpret_cast<__m256i *>(MaxLanes), Max);
    alignas(32) uint64_t EqualSums[4];
    _mm256_store_si256(reinterpret_cast<__m256i *>(EqualSums), _mm256_sad_epu8(Equal, Zero));
    const int64_t EqualCount = int64_t(EqualSums[0] + EqualSums[1] + EqualSums[2] + EqualSums[3]);
    const RunTotals Steps{SumOf32BitLanes(Squares), i - EqualCount, *std::max_element(MaxLanes, MaxLanes + 32)};
    return WithTail(Steps, CompareRunPlain(A + i, B + i, Count - i));
}

// Count is at most 4096, so each 32-bit lane of the squares takes at most 512 squares: of
// differences up to 2896 they cannot overflow. A run with a larger one (12-bit samples far
// apart, or a damaged file's words) is summed plainly.
RunTotals CompareWordsAVX2(const uint16_t *A, const uint16_t *B, int Count)
{
    const __m256i Zero = _mm256_setzero_si256();
    __m256i Squares = Zero, Max = Zero, Equal = Zero;
    int i = 0;
    for (; i + 16 <= Count; i += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(A + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(B + i));
        const __m256i d = _mm256_sub_epi16(_mm256_max_epu16(a, b), _mm256_min_epu16(a, b));
        Max = _mm256_max_epu16(Max, d);
        Equal = _mm256_sub_epi16(Equal, _mm256_cmpeq_epi16(a, b));
        Squares = _mm256_add_epi32(Squares, _mm256_madd_epi16(d, d));
    }
    alignas(32) uint16_t MaxLanes[16], EqualLanes[16];
    _mm256_store_si256(reinterpret_cast<__m256i *>(MaxLanes), Max);
    _mm256_store_si256(reinterpret_cast<__m256i *>(EqualLanes), Equal);
    const int StepsMax = *std::max_element(MaxLanes, MaxLanes + 16);
    if (StepsMax > 2896)
        return CompareRunPlain(A, B, Count);
    int64_t EqualCount = 0;
    for (const uint16_t Lane : EqualLanes)
        EqualCount += Lane;
    const RunTotals Steps{SumOf32BitLanes(Squares), i - EqualCount, StepsMax};
    return WithTail(Steps, CompareRunPlain(A + i, B + i, Count - i));
}

} // namespace x86kernels

namespace {

using comparekernels::MaxSSIMSample;

// Sixteen samples of a row as words: bytes widened, words as they are.
__m256i SixteenSamples(const uint8_t *p)
{
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
}

__m256i SixteenSamples(const uint16_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// Four blocks a step: each row's 16 samples as words, whose pairs madd sums into 32 bits;
// the rows' pair sums are then added pairwise into the blocks' sums.
template <typename T>
bool BlockRowSums(const T *A, const T *B, int64_t Stride, int Blocks, int32_t *const Sums[4])
{
    const __m256i Ones = _mm256_set1_epi16(1);
    __m256i Largest = _mm256_setzero_si256();
    int b = 0;
    for (; b + 4 <= Blocks; b += 4) {
        __m256i SumA = _mm256_setzero_si256(), SumB = SumA, Squares = SumA, Products = SumA;
        for (int y = 0; y < 4; ++y) {
            const __m256i a = SixteenSamples(A + y * Stride + 4 * b), c = SixteenSamples(B + y * Stride + 4 * b);
            Largest = _mm256_max_epu16(Largest, _mm256_max_epu16(a, c));
            SumA = _mm256_add_epi32(SumA, _mm256_madd_epi16(a, Ones));
            SumB = _mm256_add_epi32(SumB, _mm256_madd_epi16(c, Ones));
            Squares = _mm256_add_epi32(Squares, _mm256_add_epi32(_mm256_madd_epi16(a, a), _mm256_madd_epi16(c, c)));
            Products = _mm256_add_epi32(Products, _mm256_madd_epi16(a, c));
        }
        // Per 128-bit lane, [first's blocks 2j, 2j+1, second's blocks 2j, 2j+1]; then the first's
        // four blocks in the low half, the second's in the high.
        const __m256i AB = _mm256_permute4x64_epi64(_mm256_hadd_epi32(SumA, SumB), 0xD8);
        const __m256i QP = _mm256_permute4x64_epi64(_mm256_hadd_epi32(Squares, Products), 0xD8);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Sums[0] + b), _mm256_castsi256_si128(AB));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Sums[1] + b), _mm256_extracti128_si256(AB, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Sums[2] + b), _mm256_castsi256_si128(QP));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(Sums[3] + b), _mm256_extracti128_si256(QP, 1));
    }
    const __m256i Limit = _mm256_set1_epi16(MaxSSIMSample);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_min_epu16(Largest, Limit), Largest)) != -1)
        return false;
    int32_t *const Rest[4] = {Sums[0] + b, Sums[1] + b, Sums[2] + b, Sums[3] + b};
    return BlockRowSumsPlain(A + 4 * b, B + 4 * b, Stride, Blocks - b, Rest);
}

} // namespace

namespace x86kernels {

bool BlockRowSumsBytesAVX2(const uint8_t *A, const uint8_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4])
{
    return BlockRowSums(A, B, Stride, Blocks, Sums);
}

bool BlockRowSumsWordsAVX2(const uint16_t *A, const uint16_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4])
{
    return BlockRowSums(A, B, Stride, Blocks, Sums);
}

// Four windows a step, in WindowSSIMPlain's order of operations.
void WindowRowSSIMAVX2(const int32_t *const Above[4], const int32_t *const Below[4], int Windows, double C1, double C2,
                       double *Out)
{
    const auto Load = [](const int32_t *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); };
    const __m256d Two = _mm256_set1_pd(2), SixtyFour = _mm256_set1_pd(64);
    const __m256d K1 = _mm256_set1_pd(C1), K2 = _mm256_set1_pd(C2);
    int b = 0;
    for (; b + 4 <= Windows; b += 4) {
        __m256d Sum[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i Top = _mm_add_epi32(Load(Above[k] + b), Load(Above[k] + b + 1));
            const __m128i Bottom = _mm_add_epi32(Load(Below[k] + b), Load(Below[k] + b + 1));
            Sum[k] = _mm256_cvtepi32_pd(_mm_add_epi32(Top, Bottom));
        }
        const __m256d s1 = Sum[0], s2 = Sum[1];
        const __m256d s1s1 = _mm256_mul_pd(s1, s1), s2s2 = _mm256_mul_pd(s2, s2), s1s2 = _mm256_mul_pd(s1, s2);
        const __m256d Variances = _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(Sum[2], SixtyFour), s1s1), s2s2);
        const __m256d Covariance = _mm256_sub_pd(_mm256_mul_pd(Sum[3], SixtyFour), s1s2);
        const __m256d Numerator = _mm256_mul_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_mul_pd(Two, s1), s2), K1),
                                                _mm256_add_pd(_mm256_mul_pd(Two, Covariance), K2));
        const __m256d Denominator = _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(s1s1, s2s2), K1), _mm256_add_pd(Variances, K2));
        _mm256_storeu_pd(Out + b, _mm256_div_pd(Numerator, Denominator));
    }
    const int32_t *const RestAbove[4] = {Above[0] + b, Above[1] + b, Above[2] + b, Above[3] + b};
    const int32_t *const RestBelow[4] = {Below[0] + b, Below[1] + b, Below[2] + b, Below[3] + b};
    WindowRowSSIMPlain(RestAbove, RestBelow, Windows - b, C1, C2, Out + b);
}

} // namespace x86kernels

KERNEL_TARGET_POP
