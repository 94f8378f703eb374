// The standard colour equations in 256-bit vectors, built for AVX2.
#include "kernels/kerneltarget.h"
#include "kernels/standardrow.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH("avx2")

#include "kernels/x86/standardrow_wide.h"

namespace yuvkernels {

void StandardRowAVX2(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowWide(C, Rows);
}

} // namespace yuvkernels

KERNEL_TARGET_POP
