#include "differenceframe.h"

#include "cpulevel.h"
#include "differenceframe_kernels.h"
#include "framecompare.h"
#include "kerneltarget.h"

#include <algorithm>
#include <cstdlib>

namespace {

template <int Bytes>
inline int Sample(const uint8_t *p)
{
    if constexpr (Bytes == 1)
        return p[0];
    else
        return p[0] | (p[1] << 8);
}

// One plane; pOut is where A's plane lies in a frame of A's layout. Written per sample
// width and with the steps known when the samples lie next to each other, the common case,
// so that loop is vectorised.
template <int Bytes, int StepA, int StepB>
void DifferenceRun(const uint8_t *pA, int StepAGiven, const uint8_t *pB, int StepBGiven, uint8_t *pOut, int Count,
                   int Gain, int Middle)
{
    const int StepOfA = StepA ? StepA : StepAGiven, StepOfB = StepB ? StepB : StepBGiven;
    for (int i = 0; i < Count; ++i, pA += StepOfA, pB += StepOfB, pOut += StepOfA) {
        const int d = std::abs(Sample<Bytes>(pA) - Sample<Bytes>(pB));
        // d is below 2^16 and Gain small, so the product cannot overflow.
        const int Value = Middle + std::min(Middle - 1, Gain * d);
        pOut[0] = uint8_t(Value);
        if constexpr (Bytes == 2)
            pOut[1] = uint8_t(Value >> 8);
    }
}

// Bytes next to each other, the most common plane, in 16-bit arithmetic, which holds every
// product (255 times a gain up to 256), so the vectoriser fills its lanes twice as full;
// with AVX2 where the CPU level in use allows.
void DifferenceBytes(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain, int Middle)
{
#if KERNEL_X86_64
    if (CpuLevelInUse() >= CpuLevel::AVX2)
        return differencekernels::DifferenceBytesAVX2(pA, pB, pOut, Count, Gain);
#endif
    const uint16_t Gain16 = uint16_t(Gain), Middle16 = uint16_t(Middle);
    for (int i = 0; i < Count; ++i) {
        const uint16_t d = uint16_t(pA[i] > pB[i] ? pA[i] - pB[i] : pB[i] - pA[i]);
        pOut[i] = uint8_t(Middle16 + std::min<uint16_t>(Middle16 - 1, uint16_t(d * Gain16)));
    }
}

template <int Bytes>
void DifferencePlane(const PlaneSamples &A, const PlaneSamples &B, uint8_t *pOut, int Gain, int Middle)
{
    const int Count = std::min(A.Count, B.Count);
    if (Bytes == 1 && A.Step == 1 && B.Step == 1)
        DifferenceBytes(A.First, B.First, pOut, Count, Gain, Middle);
    else if (A.Step == Bytes && B.Step == Bytes)
        DifferenceRun<Bytes, Bytes, Bytes>(A.First, A.Step, B.First, B.Step, pOut, Count, Gain, Middle);
    else
        DifferenceRun<Bytes, 0, 0>(A.First, A.Step, B.First, B.Step, pOut, Count, Gain, Middle);
}

} // namespace

void MakeDifferenceFrame(const FrameLayout &A, const unsigned char *pA, const FrameLayout &B,
                         const unsigned char *pB, int Gain, unsigned char *pOut)
{
    PlaneSamples PlanesA[3], PlanesB[3];
    const int Count = FramePlanes(A, pA, PlanesA);
    FramePlanes(B, pB, PlanesB);
    const int Middle = (MaxSampleValue(A.Format) + 1) / 2;
    for (int p = 0; p < Count; ++p) {
        uint8_t *pPlaneOut = pOut + (PlanesA[p].First - pA);
        if (PlanesA[p].Bytes == 1)
            DifferencePlane<1>(PlanesA[p], PlanesB[p], pPlaneOut, Gain, Middle);
        else
            DifferencePlane<2>(PlanesA[p], PlanesB[p], pPlaneOut, Gain, Middle);
    }
}
