// How a vector kernel of the standard colour equations covers a row: whole steps of its
// width over the row, then the few pixels left through copies padded to whole steps, and
// the pixels near an edge redone after each run of steps. Each kernel file includes it
// inside its instruction-set region, so each gets its own copy.
#include "kernels/standardrow.h"

#include <cstring>

namespace {

// Steps::Pixels is the kernel's step; a step may write Steps::SlackPixels pixels' bytes past
// its own, so whole steps run while that many follow them. Steps::Run(C, In, K, First, End)
// converts whole steps from pixel First and returns the first pixel it did not convert.
template <typename Steps, typename Sample, int Shift, typename Constants>
void ConvertInSteps(const StandardColours &C, const StandardRows &In, const Constants &K)
{
    const int First = Steps::template Run<Sample, Shift>(C, In, K, 0, In.N);
    if (First >= In.N)
        return;
    constexpr int Padded = 2 * Steps::Pixels + Steps::SlackPixels;
    const int Count = In.N - First, ChromaCount = (Count + Shift) >> Shift;
    Sample Y[2][Padded] = {}, U[Padded] = {}, V[Padded] = {};
    uint8_t Out[2][3 * (Padded + Steps::SlackPixels)];
    StandardRows Part = In;
    Part.N = Count;
    std::memcpy(U, static_cast<const Sample *>(In.U) + (First >> Shift), sizeof(Sample) * ChromaCount);
    std::memcpy(V, static_cast<const Sample *>(In.V) + (First >> Shift), sizeof(Sample) * ChromaCount);
    Part.U = U;
    Part.V = V;
    for (int r = 0; r < In.Rows; ++r) {
        std::memcpy(Y[r], static_cast<const Sample *>(In.Y[r]) + First, sizeof(Sample) * Count);
        Part.Y[r] = Y[r];
        Part.Out[r] = Out[r];
    }
    Steps::template Run<Sample, Shift>(C, Part, K, 0, Padded);
    for (int r = 0; r < In.Rows; ++r)
        std::memcpy(In.Out[r] + 3 * First, Out[r], 3 * size_t(Count));
}

// The pixel of a step that bit i of its note stands for, where the kernel's lanes lie in
// pixel order.
struct LaneInPixelOrder {
    int operator()(int i) const { return i; }
};

// Redoes by the exact form the pixels a run of Steps steps, Pixels each from pixel First,
// noted near a rounding edge: bit i of Near[r][s] stands for pixel First + s * Pixels +
// PixelOf(i) of row r. Kernels note them while they step and call this after the run, so
// that no call within the steps makes them keep their vectors in memory.
template <int MaxSteps, typename PixelOfLane = LaneInPixelOrder>
void RedoNearPixels(const StandardColours &C, const StandardRows &In, int First, int Pixels, int Steps,
                    const uint32_t (&Near)[2][MaxSteps], PixelOfLane PixelOf = {})
{
    for (int r = 0; r < In.Rows; ++r)
        for (int s = 0; s < Steps; ++s)
            for (uint32_t Bits = Near[r][s]; Bits != 0; Bits &= Bits - 1)
                ExactPixel(C, In, r, First + s * Pixels + PixelOf(__builtin_ctz(Bits)));
}

} // namespace
