// v210 rows in AVX2, a step of 32 bytes: two groups, 12 pixels, one group in each 128-bit
// lane, as AVX2's byte shuffles stay within lanes.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "layout/layoutsamples.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

namespace {

using Field = LayoutSamples::V210Field;

// The narrowing below leaves each word's three fields in its bytes 1 (the low field), 0
// (the middle one) and 3 (the high one); these tables gather a pair of groups from there,
// 0x80 (zero) elsewhere. Each lane's samples go to bytes of their own, so that the OR of
// the two lanes holds the pair's 12 luma samples, and its 6 U (bytes 0 to 5) and 6 V
// (bytes 8 to 13).
struct V210Tables {
    uint8_t Y[32] = {};
    uint8_t UV[32] = {};

    static constexpr uint8_t Narrowed(Field F)
    {
        return static_cast<uint8_t>(4 * F.Word + (F.Shift == 0 ? 1 : F.Shift == 10 ? 0 : 3));
    }

    constexpr V210Tables()
    {
        for (int i = 0; i < 32; ++i)
            Y[i] = UV[i] = 0x80;
        for (int Lane = 0; Lane < 2; ++Lane) {
            for (int j = 0; j < 6; ++j)
                Y[16 * Lane + 6 * Lane + j] = Narrowed(LayoutSamples::V210Luma[j]);
            for (int c = 0; c < 3; ++c) {
                UV[16 * Lane + 3 * Lane + c] = Narrowed(LayoutSamples::V210U[c]);
                UV[16 * Lane + 8 + 3 * Lane + c] = Narrowed(LayoutSamples::V210V[c]);
            }
        }
    }
};

constexpr V210Tables Tables;

inline __m256i Load(const void *p)
{
    return _mm256_loadu_si256(static_cast<const __m256i *>(p));
}

struct Step {
    __m256i LowAndHigh, Middle, Round, HighBytes, Y, UV;

    Step()
        : LowAndHigh(_mm256_set1_epi32(4 << 16 | 64)), Middle(_mm256_set1_epi32(64)), Round(_mm256_set1_epi16(128)),
          HighBytes(_mm256_set1_epi32(int(0xff00ff00))), Y(Load(Tables.Y)), UV(Load(Tables.UV))
    {
    }

    // The fields of 8 words as 8 bits each. A field moved to the top of a 16-bit word (the
    // bits above it shifted out) is 64 f plus bits below 64, and adding 128 with saturation
    // leaves (f + 2) >> 2, at most 255, in the word's high byte. One multiply moves the low
    // field to the top of the word's low half and the high field to the top of its high
    // half; the middle field, shifted down to the bottom first, takes another, which clears
    // the high half so that only the middle field's byte is left after the shift by 8.
    __m256i Narrowed(__m256i Words) const
    {
        const __m256i Outer = _mm256_adds_epu16(_mm256_mullo_epi16(Words, LowAndHigh), Round);
        const __m256i Inner =
            _mm256_adds_epu16(_mm256_mullo_epi16(_mm256_srli_epi32(Words, 10), Middle), Round);
        return _mm256_or_si256(_mm256_and_si256(Outer, HighBytes), _mm256_srli_epi16(Inner, 8));
    }

    // Two groups from p: 12 luma samples into pY (16 bytes written) and, where pU is not
    // null, 6 U into pU and 6 V into pV (8 bytes written each).
    void operator()(const unsigned char *p, uint8_t *pY, uint8_t *pU, uint8_t *pV) const
    {
        const __m256i Fields = Narrowed(Load(p));
        const __m256i Luma = _mm256_shuffle_epi8(Fields, Y);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pY),
                         _mm_or_si128(_mm256_castsi256_si128(Luma), _mm256_extracti128_si256(Luma, 1)));
        if (!pU)
            return;
        const __m256i Chroma = _mm256_shuffle_epi8(Fields, UV);
        const __m128i Both = _mm_or_si128(_mm256_castsi256_si128(Chroma), _mm256_extracti128_si256(Chroma, 1));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(pU), Both);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(pV), _mm_unpackhi_epi64(Both, Both));
    }
};

} // namespace

namespace x86kernels {

void V210RowAVX2(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    const Step Two;
    const int C = (W + 1) / 2;
    // Each step writes 4 luma and 2 chroma samples past its own, which the next step
    // writes again; the last steps go through a buffer.
    int x = 0;
    for (; x + 16 <= W; x += 12)
        Two(pRow + x / 12 * 32, pY + x, pU ? pU + x / 2 : nullptr, pU ? pV + x / 2 : nullptr);
    for (; x < W; x += 12) {
        uint8_t Y[16], U[8], V[8];
        Two(pRow + x / 12 * 32, Y, pU ? U : nullptr, V);
        std::memcpy(pY + x, Y, size_t(W - x < 12 ? W - x : 12));
        if (pU) {
            const int c = x / 2, Count = C - c < 6 ? C - c : 6;
            std::memcpy(pU + c, U, size_t(Count));
            std::memcpy(pV + c, V, size_t(Count));
        }
    }
}

} // namespace x86kernels

KERNEL_TARGET_POP
