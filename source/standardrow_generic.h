// The fast form of the standard colour equations over one run of pixels, written plainly
// for the vectoriser. Each kernel file includes this inside its instruction-set region, so
// each gets its own copy (an unnamed namespace) built for its vector width.
#include "standardcolours.h"

#include <cstdint>

namespace {

// Pixels per pass: the channels of a pass stay in registers or the first-level cache.
constexpr int StandardPassPixels = 64;

inline uint8_t ClampedChannel(int32_t X)
{
    const int32_t Value = X >> StandardColours::FractionBits;
    return static_cast<uint8_t>(Value < 0 ? 0 : (Value > 255 ? 255 : Value));
}

// Sums in unsigned arithmetic, so the order of the additions cannot overflow; the total
// always fits an int32.
inline int32_t Channel(uint32_t Offset, uint32_t LumaTerm, uint32_t UTerm, uint32_t VTerm)
{
    return static_cast<int32_t>(Offset + LumaTerm + UTerm + VTerm);
}

// Fills bytes 3j..3j+2 of pOut for the N pixels of samples Y[j], U[j], V[j], each within
// 0..C.MaxSample.
inline void StandardRowGeneric(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V,
                               int N, uint8_t *pOut)
{
    const uint32_t L = uint32_t(C.Luma);
    const uint32_t RV = uint32_t(C.V[0]), GU = uint32_t(C.U[1]), GV = uint32_t(C.V[1]), BU = uint32_t(C.U[2]);
    const uint32_t RO = uint32_t(C.Offset[0]), GO = uint32_t(C.Offset[1]), BO = uint32_t(C.Offset[2]);
    for (int Start = 0; Start < N; Start += StandardPassPixels) {
        const int Count = N - Start < StandardPassPixels ? N - Start : StandardPassPixels;
        const uint16_t *y = Y + Start, *u = U + Start, *v = V + Start;
        uint8_t R[StandardPassPixels], G[StandardPassPixels], B[StandardPassPixels];
        uint32_t Near = 0;
        for (int j = 0; j < Count; ++j) {
            const uint32_t Luma = L * y[j];
            const int32_t r = Channel(RO, Luma, 0, RV * v[j]);
            const int32_t g = Channel(GO, Luma, GU * u[j], GV * v[j]);
            const int32_t b = Channel(BO, Luma, BU * u[j], 0);
            Near |= NearRoundingEdge(C, r) | NearRoundingEdge(C, g) | NearRoundingEdge(C, b);
            R[j] = ClampedChannel(r);
            G[j] = ClampedChannel(g);
            B[j] = ClampedChannel(b);
        }
        uint8_t *Out = pOut + 3 * Start;
        for (int j = 0; j < Count; ++j) {
            Out[3 * j] = R[j];
            Out[3 * j + 1] = G[j];
            Out[3 * j + 2] = B[j];
        }
        if (Near == 0)
            continue;
        for (int j = 0; j < Count; ++j) {
            const uint32_t Luma = L * y[j];
            if (NearRoundingEdge(C, Channel(RO, Luma, 0, RV * v[j])) ||
                NearRoundingEdge(C, Channel(GO, Luma, GU * u[j], GV * v[j])) ||
                NearRoundingEdge(C, Channel(BO, Luma, BU * u[j], 0)))
                StandardPixel(C, y[j], u[j], v[j], Out + 3 * j);
        }
    }
}

} // namespace
