// Whole cache lines copied with non-temporal stores, for StreamCopy.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/yuvconvert_stream.h"

#include <immintrin.h>

namespace x86kernels {

void StreamLinesSSE2(uint8_t *pTo, const uint8_t *pFrom, size_t Lines)
{
    for (size_t i = 0; i < Lines * yuvkernels::CacheLineBytes; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i *>(pTo + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(pFrom + i)));
}

} // namespace x86kernels

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

namespace x86kernels {

// A whole line per store: measurably faster than four 16-byte ones at 4K and 8K.
void StreamLinesAVX512(uint8_t *pTo, const uint8_t *pFrom, size_t Lines)
{
    for (size_t i = 0; i < Lines * yuvkernels::CacheLineBytes; i += yuvkernels::CacheLineBytes)
        _mm512_stream_si512(reinterpret_cast<__m512i *>(pTo + i), _mm512_loadu_si512(pFrom + i));
    _mm256_zeroupper();
}

} // namespace x86kernels

KERNEL_TARGET_POP
