// The standard colour equations as the vectoriser builds them for SSE4.1.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/standardrow.h"

KERNEL_TARGET_PUSH(KERNEL_TARGET_SSE41)

#include "kernels/standardrow_generic.h"

namespace x86kernels {

void StandardRowSSE41(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowGeneric(C, Rows);
}

} // namespace x86kernels

KERNEL_TARGET_POP
