// The standard colour equations over one or two rows in vectors of 32-bit lanes, written
// once for the SSE4.1 and AVX2 kernels. Each of those files defines its instruction set's
// words (a Lanes type, below) inside its region and then includes this, so each gets its
// own copy in an unnamed namespace, built for its vector width.
//
// A Lanes type has Vec (a vector of Lanes::Count 32-bit lanes), Count, SlackPixels (how many
// pixels' bytes past its own Store may write) and, as members that hold its own constants:
//   Set(x)                  every lane x
//   Add, Mul, And, Min(a,b) 32-bit lanes: sum, low product, bits, unsigned least
//   Load(p)                 Count samples (bytes or words) widened to lanes
//   ZeroLanes(a)            a bit set for each lane of a that is 0
//   Pairs(T, Lo, Hi)        each lane of T twice, for the two pixels that share it
//   Store(R, G, B, p)       the channels shifted down and clamped, as R, G, B bytes at p
#include "kernels/standardrow.h"
#include "kernels/standardrow_steps.h"

#include <algorithm>
#include <cstdint>

namespace {

// Steps run between two rounds of redoing the pixels near an edge (RedoNearPixels).
constexpr int LaneRepairSteps = 16;

// The fast form's constants, each in every lane, with the edge test's folds in the offsets
// (EdgeTestOf): a channel's total lies near a rounding edge exactly when none of its far
// bits are set.
template <typename Lanes>
struct LaneConstants {
    using Vec = typename Lanes::Vec;
    Lanes L;
    Vec Luma, RV, GU, GV, BU, RO, GO, BO, Max, FarR, FarG, FarB;

    explicit LaneConstants(const StandardColours &C)
    {
        const EdgeTest Edge = EdgeTestOf(C);
        Luma = L.Set(C.Luma);
        RV = L.Set(C.V[0]);
        GU = L.Set(C.U[1]);
        GV = L.Set(C.V[1]);
        BU = L.Set(C.U[2]);
        RO = L.Set(Edge.Offset[0]);
        GO = L.Set(Edge.Offset[1]);
        BO = L.Set(Edge.Offset[2]);
        Max = L.Set(C.MaxSample);
        FarR = L.Set(int32_t(Edge.FarBits[0]));
        FarG = L.Set(int32_t(Edge.FarBits[1]));
        FarB = L.Set(int32_t(Edge.FarBits[2]));
    }

    // Count samples as lanes; words above the depth's largest value read as it.
    Vec Samples(const uint8_t *p) const { return L.Load(p); }
    Vec Samples(const uint16_t *p) const { return L.Min(L.Load(p), Max); }
};

// The chroma part of each channel, offsets included, for one vector of chroma samples.
template <typename Lanes>
struct LaneTerms {
    typename Lanes::Vec R, G, B;
};

template <typename Lanes, typename Sample>
LaneTerms<Lanes> TermsAt(const Sample *pU, const Sample *pV, const LaneConstants<Lanes> &K)
{
    const Lanes &L = K.L;
    const auto u = K.Samples(pU), v = K.Samples(pV);
    return {L.Add(K.RO, L.Mul(v, K.RV)), L.Add(L.Add(K.GO, L.Mul(u, K.GU)), L.Mul(v, K.GV)),
            L.Add(K.BO, L.Mul(u, K.BU))};
}

// One vector of pixels written as bytes; returns a bit for each lane near a rounding edge.
template <typename Lanes, typename Sample>
unsigned PixelLanes(const Sample *pY, const LaneTerms<Lanes> &T, const LaneConstants<Lanes> &K,
                    uint8_t *pOut)
{
    const Lanes &L = K.L;
    const auto Luma = L.Mul(K.Samples(pY), K.Luma);
    const auto R = L.Add(T.R, Luma), G = L.Add(T.G, Luma), B = L.Add(T.B, Luma);
    L.Store(R, G, B, pOut);
    return L.ZeroLanes(L.Min(L.Min(L.And(R, K.FarR), L.And(G, K.FarG)), L.And(B, K.FarB)));
}

template <typename Lanes>
struct LaneSteps {
    static constexpr int Pixels = 2 * Lanes::Count;
    static constexpr int SlackPixels = Lanes::SlackPixels;

    // Whole steps from pixel First while they and their slack fit; returns the first pixel
    // not converted.
    template <typename Sample, int Shift>
    static int Run(const StandardColours &C, const StandardRows &In, const LaneConstants<Lanes> &K, int First,
                   int End)
    {
        constexpr int N = Lanes::Count;
        const auto *pU = static_cast<const Sample *>(In.U), *pV = static_cast<const Sample *>(In.V);
        int j = First;
        while (j + Pixels + SlackPixels <= End) {
            const int Steps = std::min(LaneRepairSteps, (End - SlackPixels - j) / Pixels);
            uint32_t Near[2][LaneRepairSteps];
            for (int s = 0; s < Steps; ++s) {
                const int At = j + s * Pixels;
                LaneTerms<Lanes> Halves[2];
                if (Shift) {
                    const auto T = TermsAt(pU + (At >> 1), pV + (At >> 1), K);
                    K.L.Pairs(T.R, Halves[0].R, Halves[1].R);
                    K.L.Pairs(T.G, Halves[0].G, Halves[1].G);
                    K.L.Pairs(T.B, Halves[0].B, Halves[1].B);
                } else {
                    Halves[0] = TermsAt(pU + At, pV + At, K);
                    Halves[1] = TermsAt(pU + At + N, pV + At + N, K);
                }
                for (int r = 0; r < In.Rows; ++r) {
                    const auto *pY = static_cast<const Sample *>(In.Y[r]) + At;
                    uint8_t *pOut = In.Out[r] + 3 * At;
                    Near[r][s] = PixelLanes(pY, Halves[0], K, pOut) | PixelLanes(pY + N, Halves[1], K, pOut + 3 * N) << N;
                }
            }
            RedoNearPixels(C, In, j, Pixels, Steps, Near);
            j += Steps * Pixels;
        }
        return j;
    }
};

template <typename Lanes>
void StandardRowInLanes(const StandardColours &C, const StandardRows &In)
{
    const LaneConstants<Lanes> K(C);
    ForSampleForm(In, [&](auto Sample, auto Shift) {
        ConvertInSteps<LaneSteps<Lanes>, decltype(Sample), decltype(Shift)::value>(C, In, K);
    });
}

} // namespace
