#include "kernels/frameunpack.h"

#include "kernels/cpulevel.h"
#include "kernels/frameunpack_plain.h"
#include "kernels/kerneltarget.h"
#include "kernels/yuvconvert_kernels.h"
#include "layout/yuvlayout.h"

#include <cstring>

#if KERNEL_X86_64
#include <immintrin.h>
#endif

namespace {

#if KERNEL_X86_64

// The same steps in AVX-512 (BW, VL, VBMI), the instructions the conversion's fastest
// kernel needs too; the narrowing of words and the packed gather are that kernel's own,
// which it also does in registers when it reads such rows itself. The compiler's
// vectorised plain loops took several times longer: it does not turn byte pairs into word
// loads nor strided bytes into one permute. Runs shorter than a vector go through masked
// loads and stores, which never touch memory outside the run.
#define OSTREL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))

// The low N bits set, N from 0 to 64.
inline uint64_t LowBits(int N)
{
    return N >= 64 ? ~uint64_t(0) : (uint64_t(1) << N) - 1;
}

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

OSTREL_AVX512 inline __m512i Table(const void *pIndexes)
{
    return _mm512_load_si512(pIndexes);
}

// Two vectors of the Bytes (0 to 128) from p, zero past them; memory past them is not read.
OSTREL_AVX512 inline void LoadPartial(const uint8_t *p, int Bytes, __m512i &A, __m512i &B)
{
    A = _mm512_maskz_loadu_epi8(LowBits(Bytes < 64 ? Bytes : 64), p);
    B = _mm512_maskz_loadu_epi8(LowBits(Bytes > 64 ? Bytes - 64 : 0), p + 64);
}

OSTREL_AVX512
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

OSTREL_AVX512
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

// (The zero-masked permute with a full mask: GCC 12's plain one warns about its own header.)
OSTREL_AVX512 inline __m512i Doubled(__m512i Twice, __m512i Samples)
{
    return _mm512_maskz_permutexvar_epi8(~uint64_t(0), Twice, Samples);
}

OSTREL_AVX512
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

#endif

} // namespace

// Each step takes its form for the CPU level in use: the explicit AVX-512 one, the plain
// loop built for AVX2, or the plain loop as the baseline builds it.

void NarrowWordSamples(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut)
{
#if KERNEL_X86_64
    if (CpuLevelInUse() >= CpuLevel::AVX512)
        return yuvkernels::NarrowWordsAVX512(pWords, Count, Form, pOut);
    if (CpuLevelInUse() >= CpuLevel::AVX2)
        return yuvkernels::NarrowWordsAVX2(pWords, Count, Form, pOut);
#endif
    NarrowWordsPlain(pWords, Count, Form, pOut);
}

void SplitPairs(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
#if KERNEL_X86_64
    if (CpuLevelInUse() >= CpuLevel::AVX512)
        return SplitPairsAVX512(pPairs, Count, pFirst, pSecond);
    if (CpuLevelInUse() >= CpuLevel::AVX2)
        return yuvkernels::SplitPairsAVX2(pPairs, Count, pFirst, pSecond);
#endif
    SplitPairsPlain(pPairs, Count, pFirst, pSecond);
}

void SplitWordPairs(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
#if KERNEL_X86_64
    if (CpuLevelInUse() >= CpuLevel::AVX512)
        return SplitWordPairsAVX512(pPairs, Count, pFirst, pSecond);
    if (CpuLevelInUse() >= CpuLevel::AVX2)
        return yuvkernels::SplitWordPairsAVX2(pPairs, Count, pFirst, pSecond);
#endif
    SplitWordPairsPlain(pPairs, Count, pFirst, pSecond);
}

void RepeatSamples(const uint8_t *p, int Count, uint8_t *pOut)
{
#if KERNEL_X86_64
    if (CpuLevelInUse() >= CpuLevel::AVX512)
        return RepeatSamplesAVX512(p, Count, pOut);
    if (CpuLevelInUse() >= CpuLevel::AVX2)
        return yuvkernels::RepeatSamplesAVX2(p, Count, pOut);
#endif
    RepeatSamplesPlain(p, Count, pOut);
}

void GatherPackedRow(const uint8_t *pGroups, int Groups, int W, bool YFirst, uint8_t *pY, uint8_t *pU,
                     uint8_t *pV)
{
    const int Whole = W / 2;
#if KERNEL_X86_64
    if (CpuLevelInUse() >= CpuLevel::AVX512)
        yuvkernels::GatherPackedGroupsAVX512(pGroups, Whole, YFirst, pY, pU, pV);
    else if (CpuLevelInUse() >= CpuLevel::AVX2)
        yuvkernels::GatherPackedGroupsAVX2(pGroups, Whole, YFirst, pY, pU, pV);
    else
#endif
        GatherPackedGroupsPlain(pGroups, Whole, YFirst, pY, pU, pV);
    // An odd width leaves the last group's second luma sample outside the picture.
    if (Whole < Groups) {
        const PackedOrder O = OrderOf(YFirst);
        pY[2 * Whole] = pGroups[4 * Whole + O.Y0];
        pU[Whole] = pGroups[4 * Whole + O.U];
        pV[Whole] = pGroups[4 * Whole + O.V];
    }
}

const uint8_t *SamplesWithinPlane(const uint8_t *pPlane, int SampleBytes, int First, int Count, int C,
                                  const uint8_t *pNeutral, uint8_t *Spare)
{
    if (First >= C)
        return pNeutral;
    if (First + Count <= C)
        return pPlane + size_t(SampleBytes) * First;
    const int Inside = C - First;
    std::memcpy(Spare, pPlane + size_t(SampleBytes) * First, size_t(SampleBytes) * Inside);
    std::memcpy(Spare + size_t(SampleBytes) * Inside, pNeutral, size_t(SampleBytes) * (Count - Inside));
    return Spare;
}
