/*
 * Recomputes pixels by the exact equation, either one given pixel or those of a range whose fast
 * totals fall near a rounding edge. Both entry points choose the sample type from In.Words, then
 * write three bytes per pixel into the row's output.
 */
#include "kernels/standardrow.h"

namespace {

template <typename Sample>
int SampleAt(const void *Row, int i, int Max)
{
    const int Value = static_cast<const Sample *>(Row)[i];
    return Value > Max ? Max : Value;
}

template <typename Sample>
void Repair(const StandardColours &C, const StandardRows &In, int First, int Count)
{
    for (int r = 0; r < In.Rows; ++r) {
        for (int j = First; j < First + Count; ++j) {
            // j counts from the row's start, not from First: with Shift 1, pixels 6 and 7 share
            // chroma sample 3.
            const int k = j >> In.Shift;
            const uint32_t Y = SampleAt<Sample>(In.Y[r], j, C.MaxSample);
            const uint32_t U = SampleAt<Sample>(In.U, k, C.MaxSample), V = SampleAt<Sample>(In.V, k, C.MaxSample);
            bool Near = false;
            // Unsigned sums keep intermediate wraparound defined; one channel near an edge is
            // enough to redo the whole pixel.
            for (int c = 0; c < 3; ++c)
                Near |= NearRoundingEdge(C, int32_t(uint32_t(C.Offset[c]) + uint32_t(C.Luma) * Y +
                                                    uint32_t(C.U[c]) * U + uint32_t(C.V[c]) * V));
            // Other pixels keep their bytes, so the fast pass must have written them already.
            if (Near)
                StandardPixel(C, int(Y), int(U), int(V), In.Out[r] + 3 * j);
        }
    }
}

template <typename Sample>
void Exact(const StandardColours &C, const StandardRows &In, int r, int j)
{
    const int k = j >> In.Shift;
    StandardPixel(C, SampleAt<Sample>(In.Y[r], j, C.MaxSample), SampleAt<Sample>(In.U, k, C.MaxSample),
                  SampleAt<Sample>(In.V, k, C.MaxSample), In.Out[r] + 3 * j);
}

} // namespace

void ExactPixel(const StandardColours &C, const StandardRows &In, int r, int j)
{
    if (In.Words)
        Exact<uint16_t>(C, In, r, j);
    else
        Exact<uint8_t>(C, In, r, j);
}

void RepairNearEdges(const StandardColours &C, const StandardRows &In, int First, int Count)
{
    if (In.Words)
        Repair<uint16_t>(C, In, First, Count);
    else
        Repair<uint8_t>(C, In, First, Count);
}
