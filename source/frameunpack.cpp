#include "frameunpack.h"

#include "yuvlayout.h"

// Plain loops that the compiler vectorises; each is built for the widest vectors the CPU has.
#define OSTREL_UNPACK_CLONES __attribute__((target_clones("arch=skylake-avx512", "avx2", "default")))

OSTREL_UNPACK_CLONES
void NarrowTenBitSamples(const uint8_t *pWords, int Count, uint8_t *pOut)
{
    for (int i = 0; i < Count; ++i)
        pOut[i] = NarrowTenBit(static_cast<uint16_t>(pWords[2 * i] | pWords[2 * i + 1] << 8));
}

OSTREL_UNPACK_CLONES
void SplitPairs(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    for (int i = 0; i < Count; ++i) {
        pFirst[i] = pPairs[2 * i];
        pSecond[i] = pPairs[2 * i + 1];
    }
}

OSTREL_UNPACK_CLONES
void GatherPackedRow(const uint8_t *pGroups, int Groups, int W, bool YFirst, uint8_t *pY, uint8_t *pU,
                     uint8_t *pV)
{
    const int Y0 = YFirst ? 0 : 1, U = YFirst ? 1 : 0, Y1 = YFirst ? 2 : 3, V = YFirst ? 3 : 2;
    const int Whole = W / 2;
    for (int g = 0; g < Whole; ++g) {
        pY[2 * g] = pGroups[4 * g + Y0];
        pY[2 * g + 1] = pGroups[4 * g + Y1];
        pU[g] = pGroups[4 * g + U];
        pV[g] = pGroups[4 * g + V];
    }
    // An odd width leaves the last group's second luma sample outside the picture.
    if (Whole < Groups) {
        pY[2 * Whole] = pGroups[4 * Whole + Y0];
        pU[Whole] = pGroups[4 * Whole + U];
        pV[Whole] = pGroups[4 * Whole + V];
    }
}
