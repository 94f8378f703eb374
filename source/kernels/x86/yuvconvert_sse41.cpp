// SSE4.1 block kernel: 16 pixels per block, reading 8-bit samples, 10-bit words and packed
// groups alike.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/yuvconvert_kernels.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_SSE41)

namespace yuvkernels {

namespace {

// One 16-byte lane: the operations yuvconvert_blocks.h builds the kernel from.
struct Lanes128 {
    using Vec = __m128i;
    static constexpr int Bytes = 16;
    static Vec Load(const uint8_t *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
    // Half a block of bytes, the rest zero.
    static __m128i LoadHalf(const uint8_t *p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)); }
    static Vec Broadcast(const uint8_t *p) { return _mm_load_si128(reinterpret_cast<const __m128i *>(p)); }
    static Vec Zero() { return _mm_setzero_si128(); }
    static Vec Set8(uint8_t Value) { return _mm_set1_epi8(char(Value)); }
    static Vec Set16(int16_t Value) { return _mm_set1_epi16(Value); }
    static Vec Add16(Vec a, Vec b) { return _mm_add_epi16(a, b); }
    static Vec AddsU16(Vec a, Vec b) { return _mm_adds_epu16(a, b); }
    static Vec Sub16(Vec a, Vec b) { return _mm_sub_epi16(a, b); }
    static Vec MulHi16(Vec a, Vec b) { return _mm_mulhi_epi16(a, b); }
    static Vec MulLo16(Vec a, Vec b) { return _mm_mullo_epi16(a, b); }
    template <int N>
    static Vec ShiftRight16(Vec a) { return _mm_srli_epi16(a, N); }
    static Vec CmpGt16(Vec a, Vec b) { return _mm_cmpgt_epi16(a, b); }
    static Vec CmpEq8(Vec a, Vec b) { return _mm_cmpeq_epi8(a, b); }
    static Vec And(Vec a, Vec b) { return _mm_and_si128(a, b); }
    static Vec Or(Vec a, Vec b) { return _mm_or_si128(a, b); }
    static int MoveMask(Vec a) { return _mm_movemask_epi8(a); }
    static Vec UnpackLo8(Vec a, Vec b) { return _mm_unpacklo_epi8(a, b); }
    static Vec UnpackHi8(Vec a, Vec b) { return _mm_unpackhi_epi8(a, b); }
    static Vec UnpackLo16(Vec a, Vec b) { return _mm_unpacklo_epi16(a, b); }
    static Vec UnpackHi16(Vec a, Vec b) { return _mm_unpackhi_epi16(a, b); }
    static Vec UnpackLo64(Vec a, Vec b) { return _mm_unpacklo_epi64(a, b); }
    static Vec UnpackHi64(Vec a, Vec b) { return _mm_unpackhi_epi64(a, b); }
    static Vec PackUS16(Vec a, Vec b) { return _mm_packus_epi16(a, b); }
    static Vec Shuffle8(Vec a, Vec Order) { return _mm_shuffle_epi8(a, Order); }
    // One lane is always in order.
    static Vec InOrder(Vec a) { return a; }
    // Words narrowed to half a block of bytes, the rest zero.
    static __m128i PackHalf(Vec Words) { return _mm_packus_epi16(Words, _mm_setzero_si128()); }
    // The low or high 8 bytes, the rest zero.
    static __m128i LowHalves(Vec a) { return _mm_move_epi64(a); }
    static __m128i HighHalves(Vec a) { return _mm_srli_si128(a, 8); }
    // The low 8 bytes as signed words.
    static Vec WidenSigned(__m128i a) { return _mm_cvtepi8_epi16(a); }
    static void StoreParts(Vec Part0, Vec Part1, Vec Part2, uint8_t *pOut)
    {
        __m128i *pDest = reinterpret_cast<__m128i *>(pOut);
        _mm_storeu_si128(pDest, Part0);
        _mm_storeu_si128(pDest + 1, Part1);
        _mm_storeu_si128(pDest + 2, Part2);
    }
    static void Done() {}
};

} // namespace

} // namespace yuvkernels

#include "kernels/x86/yuvconvert_blocks.h"

namespace x86kernels {

const yuvkernels::Kernel SSE41Kernel = yuvkernels::BlockKernel<yuvkernels::Lanes128>();

} // namespace x86kernels

KERNEL_TARGET_POP
