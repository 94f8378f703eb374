// The standard colour equations as the baseline instruction set vectorises them.
#include "standardrow.h"
#include "standardrow_generic.h"

namespace yuvkernels {

void StandardRowPortable(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                         uint8_t *pOut)
{
    StandardRowGeneric(C, Y, U, V, N, pOut);
}

} // namespace yuvkernels
