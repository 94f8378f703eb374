// The standard colour equations as the vectoriser builds them for SSE4.1.
#include "kerneltarget.h"
#include "standardrow.h"

KERNEL_TARGET_PUSH("sse4.1")

#include "standardrow_generic.h"

namespace yuvkernels {

void StandardRowSSE41(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowGeneric(C, Rows);
}

} // namespace yuvkernels

KERNEL_TARGET_POP
