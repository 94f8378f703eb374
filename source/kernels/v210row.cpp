/*
 * Hands a v210 row to the widest vector form the CPU level allows.
 */
#include "kernels/v210row.h"

#include "kernels/cpulevel.h"
#include "kernels/kerneltarget.h"

bool V210RowInVectors(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
#if KERNEL_X86_64
    // Tested widest first, since a level of AVX512 would also pass the AVX2 test below.
    if (CpuLevelInUse() >= CpuLevel::AVX512) {
        v210kernels::V210RowAVX512(pRow, W, pY, pU, pV);
        return true;
    }
    if (CpuLevelInUse() >= CpuLevel::AVX2) {
        v210kernels::V210RowAVX2(pRow, W, pY, pU, pV);
        return true;
    }
#else
    (void)pRow, (void)W, (void)pY, (void)pU, (void)pV;
#endif
    return false;
}
