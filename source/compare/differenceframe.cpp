#include "compare/differenceframe.h"

#include "compare/framecompare.h"
#include "kernels/kerneltable.h"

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

void DifferencePlane(const PlaneSamples &A, const PlaneSamples &B, uint8_t *pOut, int Gain, int Middle)
{
    const int Count = std::min(A.Count, B.Count);
    // Bytes next to each other, the most common plane, are 8-bit samples: Middle is 128.
    if (A.Plain(1) && B.Plain(1))
        Kernels().DifferenceBytes(A.First, B.First, pOut, Count, Gain);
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
