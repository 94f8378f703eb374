// The standard colour equations in 256-bit vectors of eight 32-bit lanes, for AVX2.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/standardrow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

namespace {

struct AVX2Lanes {
    using Vec = __m256i;
    static constexpr int Count = 8;
    // Eight pixels are stored as 32 bytes of which 24 are their own.
    static constexpr int SlackPixels = 3;

    Vec TripleOrder, UsedDwords, FirstPairs, LastPairs;

    AVX2Lanes()
    {
        // Per 128-bit half: R0-3 G0-3 B0-3 B0-3 into R0 G0 B0 R1 G1 B1 ..., 4 bytes spare.
        TripleOrder = _mm256_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1, 0, 4, 8, 1, 5, 9, 2, 6,
                                       10, 3, 7, 11, -1, -1, -1, -1);
        // The three used dwords of each half, one after the other.
        UsedDwords = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
        FirstPairs = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
        LastPairs = _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7);
    }

    Vec Set(int32_t x) const { return _mm256_set1_epi32(x); }
    Vec Add(Vec a, Vec b) const { return _mm256_add_epi32(a, b); }
    Vec Mul(Vec a, Vec b) const { return _mm256_mullo_epi32(a, b); }
    Vec And(Vec a, Vec b) const { return _mm256_and_si256(a, b); }
    Vec Min(Vec a, Vec b) const { return _mm256_min_epu32(a, b); }

    Vec Load(const uint8_t *p) const { return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p))); }
    Vec Load(const uint16_t *p) const { return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p))); }

    unsigned ZeroLanes(Vec a) const
    {
        return unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(a, _mm256_setzero_si256()))));
    }

    void Pairs(Vec T, Vec &Lo, Vec &Hi) const
    {
        Lo = _mm256_permutevar8x32_epi32(T, FirstPairs);
        Hi = _mm256_permutevar8x32_epi32(T, LastPairs);
    }

    void Store(Vec R, Vec G, Vec B, uint8_t *p) const
    {
        constexpr int F = StandardColours::FractionBits;
        const Vec RG = _mm256_packs_epi32(_mm256_srai_epi32(R, F), _mm256_srai_epi32(G, F));
        const Vec BB = _mm256_packs_epi32(_mm256_srai_epi32(B, F), _mm256_srai_epi32(B, F));
        // Unsigned saturation clamps each channel to 0..255.
        const Vec Bytes = _mm256_shuffle_epi8(_mm256_packus_epi16(RG, BB), TripleOrder);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), _mm256_permutevar8x32_epi32(Bytes, UsedDwords));
    }
};

} // namespace

#include "kernels/x86/standardrow_lanes.h"

namespace x86kernels {

void StandardRowAVX2(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowInLanes<AVX2Lanes>(C, Rows);
    _mm256_zeroupper();
}

} // namespace x86kernels

KERNEL_TARGET_POP
