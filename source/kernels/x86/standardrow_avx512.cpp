// The standard colour equations in 256-bit vectors, built for AVX-512 (whose 256-bit
// forms of the same instructions it uses).
#include "kernels/kerneltarget.h"
#include "kernels/standardrow.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH("avx512f,avx512bw,avx512vl,avx512vbmi")

#include "kernels/x86/standardrow_wide.h"

namespace yuvkernels {

void StandardRowAVX512(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowWide(C, Rows);
}

} // namespace yuvkernels

KERNEL_TARGET_POP
