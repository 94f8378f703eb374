#include "compare/differenceframe.h"

#include "kernels/cpulevel.h"
#include "kernels/differenceframe_kernels.h"
#include "compare/framecompare.h"
#include "kernels/kerneltarget.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Writes a value as a sample of P's form, at p.
inline void PutSample(uint8_t *p, int Value, const PlaneSamples &P)
{
    if (P.Bytes == 1) {
        p[0] = uint8_t(Value);
        return;
    }
    const int Word = Value << P.Shift;
    p[P.BigEndian ? 1 : 0] = uint8_t(Word);
    p[P.BigEndian ? 0 : 1] = uint8_t(Word >> 8);
}

// One plane; pOut is where A's plane lies in a frame of A's layout, written in A's form.
void DifferenceRun(const PlaneSamples &A, const PlaneSamples &B, uint8_t *pOut, int Count, int Gain, int Middle)
{
    for (int i = 0; i < Count; ++i) {
        const int d = std::abs(A.At(i) - B.At(i));
        // d is below 2^16 and Gain small, so the product cannot overflow.
        PutSample(pOut + int64_t(i) * A.Step, Middle + std::min(Middle - 1, Gain * d), A);
    }
}

// Little-endian words next to each other, written for the vectoriser.
void DifferenceWords(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain, int Middle)
{
    for (int i = 0; i < Count; ++i) {
        const int a = pA[2 * i] | pA[2 * i + 1] << 8, b = pB[2 * i] | pB[2 * i + 1] << 8;
        const int Value = Middle + std::min(Middle - 1, Gain * std::abs(a - b));
        pOut[2 * i] = uint8_t(Value);
        pOut[2 * i + 1] = uint8_t(Value >> 8);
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

void DifferencePlane(const PlaneSamples &A, const PlaneSamples &B, uint8_t *pOut, int Gain, int Middle)
{
    const int Count = std::min(A.Count, B.Count);
    if (A.Plain(1) && B.Plain(1))
        DifferenceBytes(A.First, B.First, pOut, Count, Gain, Middle);
    else if (A.Plain(2) && B.Plain(2))
        DifferenceWords(A.First, B.First, pOut, Count, Gain, Middle);
    else
        DifferenceRun(A, B, pOut, Count, Gain, Middle);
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
        DifferencePlane(PlanesA[p], PlanesB[p], pOut + (PlanesA[p].First - pA), Gain, Middle);
    }
}
