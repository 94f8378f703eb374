// The unpacking steps in AVX-512 (BW, VL, VBMI), the instructions the conversion's fastest
// kernel needs too (whose file has the narrowing of words and the packed gather, which it
// also does in registers when it reads such rows itself). The compiler's vectorised plain
// loops took several times longer: it does not turn byte pairs into word loads nor
// strided bytes into one permute. Runs shorter than a vector go through masked loads and
// stores, which never touch memory outside the run.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "layout/wordsamples.h"

#include <cstdint>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

#include "kernels/x86/avx512rows.h"

namespace {

// Byte indexes into two 64-byte vectors (128 bytes) for the permutes below.
struct PermuteTables {
    // Pairs: first components, then second components; of bytes and of 16-bit words.
    uint8_t Even[64] = {}, Odd[64] = {};
    uint16_t EvenWords[32] = {}, OddWords[32] = {};
    // Each of 32 samples twice.
    uint8_t Twice[64] = {};
    constexpr PermuteTables()
    {
        for (int k = 0; k < 64; ++k) {
            Even[k] = static_cast<uint8_t>(2 * k);
            Odd[k] = static_cast<uint8_t>(2 * k + 1);
            Twice[k] = static_cast<uint8_t>(k / 2);
        }
        for (int k = 0; k < 32; ++k) {
            EvenWords[k] = static_cast<uint16_t>(2 * k);
            OddWords[k] = static_cast<uint16_t>(2 * k + 1);
        }
    }
};

alignas(64) constexpr PermuteTables Permute;

inline __m512i Table(const void *pIndexes)
{
    return _mm512_load_si512(pIndexes);
}

// Two vectors of the Bytes (0 to 128) from p, zero past them; memory past them is not read.
inline void LoadPartial(const uint8_t *p, int Bytes, __m512i &A, __m512i &B)
{
    A = _mm512_maskz_loadu_epi8(LowBits(Bytes), p);
    B = _mm512_maskz_loadu_epi8(LowBits(Bytes - 64), p + 64);
}

// (The zero-masked permute with a full mask: GCC 12's plain one warns about its own header.)
inline __m512i Doubled(__m512i Twice, __m512i Samples)
{
    return _mm512_maskz_permutexvar_epi8(~uint64_t(0), Twice, Samples);
}

} // namespace

namespace x86kernels {

void SplitPairsAVX512(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    const __m512i Even = Table(Permute.Even), Odd = Table(Permute.Odd);
    int i = 0;
    for (; i + 64 <= Count; i += 64) {
        const __m512i A = _mm512_loadu_si512(pPairs + 2 * i), B = _mm512_loadu_si512(pPairs + 2 * i + 64);
        _mm512_storeu_si512(pFirst + i, _mm512_permutex2var_epi8(A, Even, B));
        _mm512_storeu_si512(pSecond + i, _mm512_permutex2var_epi8(A, Odd, B));
    }
    if (i < Count) {
        __m512i A, B;
        LoadPartial(pPairs + 2 * i, 2 * (Count - i), A, B);
        _mm512_mask_storeu_epi8(pFirst + i, LowBits(Count - i), _mm512_permutex2var_epi8(A, Even, B));
        _mm512_mask_storeu_epi8(pSecond + i, LowBits(Count - i), _mm512_permutex2var_epi8(A, Odd, B));
    }
}

void SplitWordPairsAVX512(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    const __m512i Even = Table(Permute.EvenWords), Odd = Table(Permute.OddWords);
    int i = 0;
    for (; i + 32 <= Count; i += 32) {
        const __m512i A = _mm512_loadu_si512(pPairs + 4 * i), B = _mm512_loadu_si512(pPairs + 4 * i + 64);
        _mm512_storeu_si512(pFirst + 2 * i, _mm512_permutex2var_epi16(A, Even, B));
        _mm512_storeu_si512(pSecond + 2 * i, _mm512_permutex2var_epi16(A, Odd, B));
    }
    if (i < Count) {
        __m512i A, B;
        LoadPartial(pPairs + 4 * i, 4 * (Count - i), A, B);
        const __mmask32 Words = static_cast<__mmask32>(LowBits(Count - i));
        _mm512_mask_storeu_epi16(pFirst + 2 * i, Words, _mm512_permutex2var_epi16(A, Even, B));
        _mm512_mask_storeu_epi16(pSecond + 2 * i, Words, _mm512_permutex2var_epi16(A, Odd, B));
    }
}

void RepeatSamplesAVX512(const uint8_t *p, int Count, uint8_t *pOut)
{
    const __m512i Twice = Table(Permute.Twice);
    int i = 0;
    for (; i + 64 <= Count; i += 64)
        _mm512_storeu_si512(pOut + i, Doubled(Twice, _mm512_maskz_loadu_epi8(LowBits(32), p + i / 2)));
    if (i < Count) {
        const __m512i Samples = _mm512_maskz_loadu_epi8(LowBits((Count - i + 1) / 2), p + i / 2);
        _mm512_mask_storeu_epi8(pOut + i, LowBits(Count - i), Doubled(Twice, Samples));
    }
}

} // namespace x86kernels

KERNEL_TARGET_POP
