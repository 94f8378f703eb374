/*
 * Does what the unpacking kernels leave over: the odd last column, the order within a chroma pair,
 * and runs that reach past a plane's edge. The bulk of the rows goes through the function table
 * the caller passes in.
 */
#include "kernels/frameunpack.h"

#include "kernels/frameunpack_plain.h"

#include <algorithm>
#include <cstring>

void GatherPackedRow(const UnpackKernels &Unpack, const uint8_t *pGroups, int Groups, int W, bool YFirst,
                     uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    // For W 5 and 3 groups the kernel takes 2, and the tail below fills pY[4], pU[2] and pV[2].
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

void SplitChromaPairs(const UnpackKernels &Unpack, const FrameLayout &L, const unsigned char *pFrame, int First,
                      int Count, uint8_t *pU, uint8_t *pV)
{
    const ComponentSamples U = SamplesOf(L, 1), V = SamplesOf(L, 2);
    // Swapping the destinations lets one split step serve both U-first and V-first layouts.
    const bool UFirst = U.First < V.First;
    const unsigned char *pPairs = pFrame + std::min(U.First, V.First) + size_t(U.Step) * size_t(First);
    uint8_t *pFirst = UFirst ? pU : pV, *pSecond = UFirst ? pV : pU;
    if (LayoutOf(L.Format).SampleBytes() == 2)
        Unpack.SplitWordPairs(pPairs, Count, pFirst, pSecond);
    else
        Unpack.SplitPairs(pPairs, Count, pFirst, pSecond);
}

const uint8_t *SamplesWithinPlane(const uint8_t *pPlane, int SampleBytes, int First, int Count, int C,
                                  const uint8_t *pNeutral, uint8_t *Spare)
{
    if (First >= C)
        return pNeutral;
    if (First + Count <= C)
        return pPlane + size_t(SampleBytes) * First;
    // For First 6, Count 4 and C 8, two samples come from the plane and two from pNeutral, so
    // Spare needs room for all Count samples.
    const int Inside = C - First;
    std::memcpy(Spare, pPlane + size_t(SampleBytes) * First, size_t(SampleBytes) * Inside);
    std::memcpy(Spare + size_t(SampleBytes) * Inside, pNeutral, size_t(SampleBytes) * (Count - Inside));
    return Spare;
}
