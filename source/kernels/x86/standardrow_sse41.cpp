// The standard colour equations in 128-bit vectors of four 32-bit lanes, for SSE4.1.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/standardrow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_SSE41)

namespace {

struct SSE41Lanes {
    using Vec = __m128i;
    static constexpr int Count = 4;
    // Four pixels are stored as 16 bytes of which 12 are their own.
    static constexpr int SlackPixels = 2;

    Vec TripleOrder;

    SSE41Lanes()
    {
        // R0-3 G0-3 B0-3 B0-3 into R0 G0 B0 R1 G1 B1 ..., 4 bytes spare.
        TripleOrder = _mm_setr_epi8(0, 4, 8, 1, 5, 9, 2, 6, 10, 3, 7, 11, -1, -1, -1, -1);
    }

    Vec Set(int32_t x) const { return _mm_set1_epi32(x); }
    Vec Add(Vec a, Vec b) const { return _mm_add_epi32(a, b); }
    Vec Mul(Vec a, Vec b) const { return _mm_mullo_epi32(a, b); }
    Vec And(Vec a, Vec b) const { return _mm_and_si128(a, b); }
    Vec Min(Vec a, Vec b) const { return _mm_min_epu32(a, b); }

    Vec Load(const uint8_t *p) const
    {
        int32_t Four;
        std::memcpy(&Four, p, sizeof(Four));
        return _mm_cvtepu8_epi32(_mm_cvtsi32_si128(Four));
    }
    Vec Load(const uint16_t *p) const { return _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p))); }

    unsigned ZeroLanes(Vec a) const
    {
        return unsigned(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, _mm_setzero_si128()))));
    }

    void Pairs(Vec T, Vec &Lo, Vec &Hi) const
    {
        Lo = _mm_unpacklo_epi32(T, T);
        Hi = _mm_unpackhi_epi32(T, T);
    }

    void Store(Vec R, Vec G, Vec B, uint8_t *p) const
    {
        constexpr int F = StandardColours::FractionBits;
        const Vec RG = _mm_packs_epi32(_mm_srai_epi32(R, F), _mm_srai_epi32(G, F));
        const Vec BB = _mm_packs_epi32(_mm_srai_epi32(B, F), _mm_srai_epi32(B, F));
        // Unsigned saturation clamps each channel to 0..255.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(p), _mm_shuffle_epi8(_mm_packus_epi16(RG, BB), TripleOrder));
    }
};

} // namespace

#include "kernels/x86/standardrow_lanes.h"

namespace x86kernels {

void StandardRowSSE41(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowInLanes<SSE41Lanes>(C, Rows);
}

} // namespace x86kernels

KERNEL_TARGET_POP
