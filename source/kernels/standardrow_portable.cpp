// The standard colour equations over one or two rows, written plainly for the vectoriser of
// the baseline instruction set.
#include "kernels/standardrow.h"

#include <cstdint>

namespace {

// Pixels per pass: the values of a pass stay in the first-level cache.
constexpr int GenericPassPixels = 64;

inline uint8_t ClampedChannel(int32_t X)
{
    const int32_t Value = X >> StandardColours::FractionBits;
    return static_cast<uint8_t>(Value < 0 ? 0 : (Value > 255 ? 255 : Value));
}

template <typename Sample>
inline uint32_t SampleAt(const Sample *p, int i, uint32_t Max)
{
    const uint32_t Value = p[i];
    return Value > Max ? Max : Value;
}

// The fast form of one channel, summed in unsigned arithmetic so that no order of the
// additions overflows; the total always fits an int32.
inline int32_t Channel(uint32_t Offset, uint32_t LumaTerm, uint32_t ChromaTerm)
{
    return static_cast<int32_t>(Offset + ChromaTerm + LumaTerm);
}

// Row r of In alone.
inline StandardRows OneRow(const StandardRows &In, int r)
{
    StandardRows Row = In;
    Row.Rows = 1;
    Row.Y[0] = In.Y[r];
    Row.Out[0] = In.Out[r];
    return Row;
}

template <typename Sample, int Shift>
void GenericRows(const StandardColours &C, const StandardRows &In)
{
    const uint32_t L = uint32_t(C.Luma), Max = uint32_t(C.MaxSample);
    const uint32_t RV = uint32_t(C.V[0]), GU = uint32_t(C.U[1]), GV = uint32_t(C.V[1]), BU = uint32_t(C.U[2]);
    const auto *pU = static_cast<const Sample *>(In.U), *pV = static_cast<const Sample *>(In.V);
    for (int Start = 0; Start < In.N; Start += GenericPassPixels) {
        const int Count = In.N - Start < GenericPassPixels ? In.N - Start : GenericPassPixels;
        const int ChromaFirst = Start >> Shift, ChromaCount = (Count + Shift) >> Shift;
        // The chroma terms once per sample, offsets included.
        uint32_t CR[GenericPassPixels], CG[GenericPassPixels], CB[GenericPassPixels];
        for (int k = 0; k < ChromaCount; ++k) {
            const uint32_t u = SampleAt(pU, ChromaFirst + k, Max), v = SampleAt(pV, ChromaFirst + k, Max);
            CR[k] = uint32_t(C.Offset[0]) + RV * v;
            CG[k] = uint32_t(C.Offset[1]) + GU * u + GV * v;
            CB[k] = uint32_t(C.Offset[2]) + BU * u;
        }
        for (int r = 0; r < In.Rows; ++r) {
            const auto *pY = static_cast<const Sample *>(In.Y[r]) + Start;
            uint8_t *Out = In.Out[r] + 3 * Start;
            uint8_t R[GenericPassPixels], G[GenericPassPixels], B[GenericPassPixels];
            uint32_t Near = 0;
            for (int j = 0; j < Count; ++j) {
                const uint32_t Luma = L * SampleAt(pY, j, Max);
                const int k = j >> Shift;
                const int32_t x = Channel(CR[k], Luma, 0), y = Channel(CG[k], Luma, 0), z = Channel(CB[k], Luma, 0);
                Near |= uint32_t(NearRoundingEdge(C, x)) | uint32_t(NearRoundingEdge(C, y)) |
                        uint32_t(NearRoundingEdge(C, z));
                R[j] = ClampedChannel(x);
                G[j] = ClampedChannel(y);
                B[j] = ClampedChannel(z);
            }
            for (int j = 0; j < Count; ++j) {
                Out[3 * j] = R[j];
                Out[3 * j + 1] = G[j];
                Out[3 * j + 2] = B[j];
            }
            if (Near != 0)
                RepairNearEdges(C, OneRow(In, r), Start, Count);
        }
    }
}

} // namespace

namespace yuvkernels {

void StandardRowPortable(const StandardColours &C, const StandardRows &Rows)
{
    ForSampleForm(Rows, [&](auto Sample, auto Shift) { GenericRows<decltype(Sample), decltype(Shift)::value>(C, Rows); });
}

} // namespace yuvkernels
