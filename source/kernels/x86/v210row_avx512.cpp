// v210 rows in AVX-512 (F, BW, VL, VBMI), a step of 128 bytes: eight groups, 48 pixels.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "layout/layoutsamples.h"

#include <cstdint>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

namespace {

using Field = LayoutSamples::V210Field;

// The narrowing below leaves the six fields of each 64-bit lane's two words in the lane's
// low six bytes, the low word's first; these tables gather each group's samples from there.
struct V210Tables {
    // Per lane byte, the bit of the lane where its 8 bits start: the field's bits 2 to 9,
    // and its bit 1 alone (as the lowest bit), which rounds.
    uint64_t High = 0, Half = 0;
    // Byte indexes into the 128 narrowed bytes of a step: its 48 luma samples, 24 U, 24 V.
    alignas(64) uint8_t Y[64] = {};
    alignas(64) uint8_t U[64] = {};
    alignas(64) uint8_t V[64] = {};

    static constexpr uint8_t Narrowed(int Group, Field F)
    {
        const int Word = 4 * Group + F.Word;
        return static_cast<uint8_t>(8 * (Word / 2) + 3 * (Word % 2) + F.Shift / 10);
    }

    constexpr V210Tables()
    {
        for (int i = 0; i < 6; ++i) {
            const int Bit = 32 * (i / 3) + 10 * (i % 3);
            High |= uint64_t(Bit + 2) << (8 * i);
            Half |= uint64_t(Bit + 1) << (8 * i);
        }
        for (int x = 0; x < 48; ++x)
            Y[x] = Narrowed(x / 6, LayoutSamples::V210Luma[x % 6]);
        for (int c = 0; c < 24; ++c) {
            U[c] = Narrowed(c / 3, LayoutSamples::V210U[c % 3]);
            V[c] = Narrowed(c / 3, LayoutSamples::V210V[c % 3]);
        }
    }
};

alignas(64) constexpr V210Tables Tables;

inline uint64_t LowBits(int N)
{
    return N >= 64 ? ~uint64_t(0) : (uint64_t(1) << N) - 1;
}

// The bytes that Control picks from each lane of Words. The zero-masked form with every
// byte kept: GCC 12 warns of the undefined pass-through value of the plain one.
inline __m512i Pick(__m512i Control, __m512i Words)
{
    return _mm512_maskz_multishift_epi64_epi8(~__mmask64(0), Control, Words);
}

// 16 words' 48 fields as 8 bits each: (f + 2) >> 2 is f's bits 2 to 9 plus its bit 1, and
// the saturating add turns 256 into 255.
inline __m512i Narrow(__m512i Words, __m512i High, __m512i Half, __m512i One)
{
    return _mm512_adds_epu8(Pick(High, Words), _mm512_and_si512(Pick(Half, Words), One));
}

} // namespace

namespace x86kernels {

void V210RowAVX512(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    const __m512i High = _mm512_set1_epi64(static_cast<long long>(Tables.High));
    const __m512i Half = _mm512_set1_epi64(static_cast<long long>(Tables.Half));
    const __m512i One = _mm512_set1_epi8(1);
    const __m512i GatherY = _mm512_load_si512(Tables.Y);
    const __m512i GatherU = _mm512_load_si512(Tables.U);
    const __m512i GatherV = _mm512_load_si512(Tables.V);
    const int C = (W + 1) / 2;
    for (int x = 0; x < W; x += 48) {
        const unsigned char *p = pRow + x / 48 * 128;
        const __m512i A = Narrow(_mm512_loadu_si512(p), High, Half, One);
        const __m512i B = Narrow(_mm512_loadu_si512(p + 64), High, Half, One);
        _mm512_mask_storeu_epi8(pY + x, LowBits(W - x < 48 ? W - x : 48), _mm512_permutex2var_epi8(A, GatherY, B));
        if (!pU)
            continue;
        const int c = x / 2;
        const __mmask64 Chroma = LowBits(C - c < 24 ? C - c : 24);
        _mm512_mask_storeu_epi8(pU + c, Chroma, _mm512_permutex2var_epi8(A, GatherU, B));
        _mm512_mask_storeu_epi8(pV + c, Chroma, _mm512_permutex2var_epi8(A, GatherV, B));
    }
}

} // namespace x86kernels

KERNEL_TARGET_POP
