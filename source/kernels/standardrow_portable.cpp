// The standard colour equations as the baseline instruction set vectorises them.
#include "kernels/standardrow.h"
#include "kernels/standardrow_generic.h"

namespace yuvkernels {

void StandardRowPortable(const StandardColours &C, const StandardRows &Rows)
{
    StandardRowGeneric(C, Rows);
}

} // namespace yuvkernels
