// The standard colour equations as the vectoriser builds them for AVX-512.
#include "kerneltarget.h"
#include "standardrow.h"

KERNEL_TARGET_PUSH("avx512f,avx512bw,avx512vl,avx512vbmi")

#include "standardrow_generic.h"

namespace yuvkernels {

void StandardRowAVX512(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                         uint8_t *pOut)
{
    StandardRowGeneric(C, Y, U, V, N, pOut);
}

} // namespace yuvkernels

KERNEL_TARGET_POP
