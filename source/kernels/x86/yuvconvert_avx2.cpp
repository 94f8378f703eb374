// AVX2 block kernel: 32 pixels per block, two 16-pixel halves side by side, reading 8-bit
// samples, 10-bit words and packed groups alike.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/yuvconvert_kernels.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

namespace yuvkernels {

namespace {

// Two 16-byte lanes: the operations yuvconvert_blocks.h builds the kernel from.
struct Lanes256 {
    using Vec = __m256i;
    static constexpr int Bytes = 32;
    static Vec Load(const uint8_t *p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p)); }
    // Half a block of bytes.
    static __m128i LoadHalf(const uint8_t *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
    // 16 bytes in each lane.
    static Vec Broadcast(const uint8_t *p)
    {
        return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(p)));
    }
    static Vec Zero() { return _mm256_setzero_si256(); }
    static Vec Set8(uint8_t Value) { return _mm256_set1_epi8(char(Value)); }
    static Vec Set16(int16_t Value) { return _mm256_set1_epi16(Value); }
    static Vec Add16(Vec a, Vec b) { return _mm256_add_epi16(a, b); }
    static Vec AddsU16(Vec a, Vec b) { return _mm256_adds_epu16(a, b); }
    static Vec Sub16(Vec a, Vec b) { return _mm256_sub_epi16(a, b); }
    static Vec MulHi16(Vec a, Vec b) { return _mm256_mulhi_epi16(a, b); }
    static Vec MulLo16(Vec a, Vec b) { return _mm256_mullo_epi16(a, b); }
    template <int N>
    static Vec ShiftRight16(Vec a) { return _mm256_srli_epi16(a, N); }
    static Vec CmpGt16(Vec a, Vec b) { return _mm256_cmpgt_epi16(a, b); }
    static Vec CmpEq8(Vec a, Vec b) { return _mm256_cmpeq_epi8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm256_and_si256(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm256_or_si256(a, b); }
    static int MoveMask(Vec a) { return _mm256_movemask_epi8(a); }
    static Vec UnpackLo8(Vec a, Vec b) { return _mm256_unpacklo_epi8(a, b); }
    static Vec UnpackHi8(Vec a, Vec b) { return _mm256_unpackhi_epi8(a, b); }
    static Vec UnpackLo16(Vec a, Vec b) { return _mm256_unpacklo_epi16(a, b); }
    static Vec UnpackHi16(Vec a, Vec b) { return _mm256_unpackhi_epi16(a, b); }
    static Vec UnpackLo64(Vec a, Vec b) { return _mm256_unpacklo_epi64(a, b); }
    static Vec UnpackHi64(Vec a, Vec b) { return _mm256_unpackhi_epi64(a, b); }
    static Vec PackUS16(Vec a, Vec b) { return _mm256_packus_epi16(a, b); }
    static Vec Shuffle8(Vec a, Vec Order) { return _mm256_shuffle_epi8(a, Order); }
    // Two-source unpacks and packs interleave their sources per lane: a0 b0 a1 b1 into
    // a0 a1 b0 b1.
    static Vec InOrder(Vec a) { return _mm256_permute4x64_epi64(a, 0xD8); }
    // Words narrowed to half a block of bytes.
    static __m128i PackHalf(Vec Words)
    {
        return _mm_packus_epi16(_mm256_castsi256_si128(Words), _mm256_extracti128_si256(Words, 1));
    }
    // The low or high 8 bytes of each lane, one lane's after the other's.
    static __m128i LowHalves(Vec a) { return _mm_unpacklo_epi64(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1)); }
    static __m128i HighHalves(Vec a) { return _mm_unpackhi_epi64(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1)); }
    // 16 bytes as signed words.
    static Vec WidenSigned(__m128i a) { return _mm256_cvtepi8_epi16(a); }
    // Each lane made 48 bytes of its own 16 pixels; lay them out one after the other.
    static void StoreParts(Vec Part0, Vec Part1, Vec Part2, uint8_t *pOut)
    {
        __m256i *pDest = reinterpret_cast<__m256i *>(pOut);
        _mm256_storeu_si256(pDest, _mm256_permute2x128_si256(Part0, Part1, 0x20));
        _mm256_storeu_si256(pDest + 1, _mm256_permute2x128_si256(Part2, Part0, 0x30));
        _mm256_storeu_si256(pDest + 2, _mm256_permute2x128_si256(Part1, Part2, 0x31));
    }
    // GCC leaves the upper halves dirty after target-attributed code; SSE code that runs
    // next would pay for that on every instruction.
    static void Done() { _mm256_zeroupper(); }
};

} // namespace

} // namespace yuvkernels

#include "kernels/x86/yuvconvert_blocks.h"

namespace x86kernels {

const yuvkernels::Kernel AVX2Kernel = yuvkernels::BlockKernel<yuvkernels::Lanes256>();

} // namespace x86kernels

KERNEL_TARGET_POP
