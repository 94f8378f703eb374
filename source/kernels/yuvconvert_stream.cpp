#include "kernels/yuvconvert_stream.h"

#include "kernels/cpulevel.h"
#include "kernels/kerneltarget.h"

#include <algorithm>
#include <cstring>
#if KERNEL_X86_64
#include <immintrin.h>
#endif

namespace yuvkernels {

#if KERNEL_X86_64

namespace {

using LineCopier = void (*)(uint8_t *pTo, const uint8_t *pFrom, size_t Lines);

void CopyLinesSSE2(uint8_t *pTo, const uint8_t *pFrom, size_t Lines)
{
    for (size_t i = 0; i < Lines * CacheLineBytes; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i *>(pTo + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(pFrom + i)));
}

// A whole line per store: measurably faster than four 16-byte ones at 4K and 8K.
KERNEL_TARGET_PUSH("avx512f")
void CopyLinesAVX512(uint8_t *pTo, const uint8_t *pFrom, size_t Lines)
{
    for (size_t i = 0; i < Lines * CacheLineBytes; i += CacheLineBytes)
        _mm512_stream_si512(reinterpret_cast<__m512i *>(pTo + i), _mm512_loadu_si512(pFrom + i));
    _mm256_zeroupper();
}
KERNEL_TARGET_POP

LineCopier LineCopierInUse()
{
    return CpuLevelInUse() >= CpuLevel::AVX512 ? CopyLinesAVX512 : CopyLinesSSE2;
}

} // namespace

void StreamCopy(uint8_t *pTo, const uint8_t *pFrom, size_t N)
{
    const LineCopier CopyLines = LineCopierInUse();
    const size_t ToNextLine = (CacheLineBytes - reinterpret_cast<uintptr_t>(pTo) % CacheLineBytes) % CacheLineBytes;
    const size_t Head = std::min(N, ToNextLine);
    const size_t Lines = (N - Head) / CacheLineBytes;
    std::memcpy(pTo, pFrom, Head);
    CopyLines(pTo + Head, pFrom + Head, Lines);
    const size_t Done = Head + Lines * CacheLineBytes;
    std::memcpy(pTo + Done, pFrom + Done, N - Done);
}

void StreamFence()
{
    _mm_sfence();
}

#else

// Plain C++ has no stores that bypass the caches.
void StreamCopy(uint8_t *pTo, const uint8_t *pFrom, size_t N)
{
    std::memcpy(pTo, pFrom, N);
}

void StreamFence()
{
}

#endif

} // namespace yuvkernels
