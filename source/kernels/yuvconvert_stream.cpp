/*
 * Splits a copy at the destination's cache-line boundaries, handing the whole lines to the given
 * copier, and fences its stores on x86-64.
 */
#include "kernels/yuvconvert_stream.h"

#include "kernels/kerneltarget.h"

#include <algorithm>
#include <cstring>
#if KERNEL_X86_64
#include <immintrin.h>
#endif

namespace yuvkernels {

void StreamCopy(LineCopier StreamLines, uint8_t *pTo, const uint8_t *pFrom, size_t N)
{
    // The outer remainder turns 64 into 0 for an aligned pTo; 10 bytes past a line, 54 come first.
    const size_t ToNextLine = (CacheLineBytes - reinterpret_cast<uintptr_t>(pTo) % CacheLineBytes) % CacheLineBytes;
    const size_t Head = std::min(N, ToNextLine);
    const size_t Lines = (N - Head) / CacheLineBytes;
    std::memcpy(pTo, pFrom, Head);
    StreamLines(pTo + Head, pFrom + Head, Lines);
    const size_t Done = Head + Lines * CacheLineBytes;
    std::memcpy(pTo + Done, pFrom + Done, N - Done);
}

void StreamFence()
{
#if KERNEL_X86_64
    _mm_sfence();
#endif
}

} // namespace yuvkernels
