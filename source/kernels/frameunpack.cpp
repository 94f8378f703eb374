#include "kernels/frameunpack.h"

#include "kernels/frameunpack_plain.h"

#include <cstring>

void GatherPackedRow(const UnpackKernels &Unpack, const uint8_t *pGroups, int Groups, int W, bool YFirst,
                     uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    const int Whole = W / 2;
    Unpack.GatherPackedGroups(pGroups, Whole, YFirst, pY, pU, pV);
    // An odd width leaves the last group's second luma sample outside the picture.
    if (Whole < Groups) {
        const PackedOrder O = OrderOf(YFirst);
        pY[2 * Whole] = pGroups[4 * Whole + O.Y0];
        pU[Whole] = pGroups[4 * Whole + O.U];
        pV[Whole] = pGroups[4 * Whole + O.V];
    }
}

const uint8_t *SamplesWithinPlane(const uint8_t *pPlane, int SampleBytes, int First, int Count, int C,
                                  const uint8_t *pNeutral, uint8_t *Spare)
{
    if (First >= C)
        return pNeutral;
    if (First + Count <= C)
        return pPlane + size_t(SampleBytes) * First;
    const int Inside = C - First;
    std::memcpy(Spare, pPlane + size_t(SampleBytes) * First, size_t(SampleBytes) * Inside);
    std::memcpy(Spare + size_t(SampleBytes) * Inside, pNeutral, size_t(SampleBytes) * (Count - Inside));
    return Spare;
}
