#include "kernels/standardrow.h"

namespace {

template <typename Sample>
int SampleAt(const void *Row, int i, int Max)
{
    const int Value = static_cast<const Sample *>(Row)[i];
    return Value > Max ? Max : Value;
}

// Pixel j of row r by the exact form where the fast form's bytes may differ from it: where
// a channel's fast total lies near a rounding edge, by NearRoundingEdge or, given Edge, by
// the edge test of a kernel that folds it in, and does not clamp alike.
template <typename Sample>
void Repair(const StandardColours &C, const StandardRows &In, int r, int j, const EdgeTest *Edge)
{
    const int k = j >> In.Shift;
    const int64_t Y = SampleAt<Sample>(In.Y[r], j, C.MaxSample);
    const int64_t U = SampleAt<Sample>(In.U, k, C.MaxSample), V = SampleAt<Sample>(In.V, k, C.MaxSample);
    bool Redo = false;
    for (int c = 0; c < 3; ++c) {
        const int64_t X = C.Offset[c] + C.Luma * Y + C.U[c] * U + C.V[c] * V;
        const bool Near = Edge ? ((uint32_t(X) + uint32_t(Edge->Offset[c] - C.Offset[c])) & Edge->FarBits) == 0
                               : NearRoundingEdge(C, int32_t(X));
        Redo |= Near && !ClampsAlike(C, X);
    }
    if (Redo)
        StandardPixel(C, int(Y), int(U), int(V), In.Out[r] + 3 * j);
}

template <typename Sample>
void RepairRows(const StandardColours &C, const StandardRows &In, int First, int Count)
{
    for (int r = 0; r < In.Rows; ++r)
        for (int j = First; j < First + Count; ++j)
            Repair<Sample>(C, In, r, j, nullptr);
}

} // namespace

void ExactPixel(const StandardColours &C, const StandardRows &In, int r, int j)
{
    const EdgeTest Edge = EdgeTestOf(C);
    if (In.Words)
        Repair<uint16_t>(C, In, r, j, &Edge);
    else
        Repair<uint8_t>(C, In, r, j, &Edge);
}

void RepairNearEdges(const StandardColours &C, const StandardRows &In, int First, int Count)
{
    if (In.Words)
        RepairRows<uint16_t>(C, In, First, Count);
    else
        RepairRows<uint8_t>(C, In, First, Count);
}
