// The standard colour equations as the vectoriser builds them for SSE4.1.
#include "kernels/kerneltarget.h"
#include "kernels/standardrow.h"

KERNEL_TARGET_PUSH("sse4.1")

#include "kernels/standardrow_generic.h"

namespace yuvkernels {

void StandardRowSSE41(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowGeneric(C, Rows);
}

} // namespace yuvkernels

KERNEL_TARGET_POP
