// The standard colour equations in 256-bit vectors, built for AVX-512 (whose 256-bit
// forms of the same instructions it uses).
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/standardrow.h"

#include <cstdint>
#include <cstring>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX512)

#include "kernels/x86/standardrow_wide.h"

namespace x86kernels {

void StandardRowAVX512(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowWide(C, Rows);
}

} // namespace x86kernels

KERNEL_TARGET_POP
