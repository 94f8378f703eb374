// The standard colour equations as the vectoriser builds them for AVX2.
#include "kerneltarget.h"
#include "standardrow.h"

KERNEL_TARGET_PUSH("avx2")

#include "standardrow_generic.h"

namespace yuvkernels {

void StandardRowAVX2(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                         uint8_t *pOut)
{
    StandardRowGeneric(C, Y, U, V, N, pOut);
}

} // namespace yuvkernels

KERNEL_TARGET_POP
