#pragma once

#include "colour/standardcolours.h"

#include <cstdint>
#include <type_traits>

// One or two picture rows that share a row of chroma, as the standard colour equations
// (StandardColours) convert them. Pixel j of row r takes luma Y[r][j] and chroma U[j >> Shift],
// V[j >> Shift] (Shift 0 or 1), samples of 8 bits or, with Words, 16-bit words whose values
// above C.MaxSample read as C.MaxSample; it fills bytes 3j..3j+2 of Out[r] with R, G, B.
struct StandardRows {
    const void *Y[2] = {};
    const void *U = nullptr;
    const void *V = nullptr;
    uint8_t *Out[2] = {};
    int Rows = 1;
    int N = 0;
    int Shift = 0;
    bool Words = false;
};

// Calls Convert(Sample(), Shift) with the rows' sample type (uint8_t or uint16_t) and chroma
// shift as a std::integral_constant, so a kernel's templates are chosen in one place.
template <typename Converter>
void ForSampleForm(const StandardRows &In, Converter Convert)
{
    using Half = std::integral_constant<int, 1>;
    using Full = std::integral_constant<int, 0>;
    if (In.Words)
        In.Shift ? Convert(uint16_t(), Half()) : Convert(uint16_t(), Full());
    else
        In.Shift ? Convert(uint8_t(), Half()) : Convert(uint8_t(), Full());
}

// Each CPU level has one (KernelTable::StandardRow), built for its instruction set; all give
// the bytes of the exact form (StandardPixel). Reads exactly the samples named and writes
// exactly the bytes.
using StandardRowConverter = void (*)(const StandardColours &C, const StandardRows &Rows);

namespace yuvkernels {
void StandardRowPortable(const StandardColours &C, const StandardRows &Rows);
} // namespace yuvkernels

// The fast form's test for a rounding edge as vector kernels take it, one bit test a lane:
// with Span the least power of two of at least twice the window, and half of it folded into
// each channel's offset, a total X lies near an edge exactly when (X & FarBits) == 0, and
// shifts to the same value as without the fold everywhere else. It may take a few more
// pixels to the exact form than NearRoundingEdge does, never fewer.
struct EdgeTest {
    int32_t Offset[3];
    uint32_t FarBits;
};

inline EdgeTest EdgeTestOf(const StandardColours &C)
{
    uint32_t Span = 1;
    while (Span < 2 * uint32_t(C.Window))
        Span <<= 1;
    EdgeTest E;
    for (int c = 0; c < 3; ++c)
        E.Offset[c] = static_cast<int32_t>(uint32_t(C.Offset[c]) + Span / 2);
    E.FarBits = ((1u << StandardColours::FractionBits) - 1) & ~(Span - 1);
    return E;
}

// Rewrites by the exact form the pixels First .. First + Count - 1 of the rows whose fast
// form lies near a rounding edge (NearRoundingEdge): what every kernel does where its fast
// form says it may round the other way.
void RepairNearEdges(const StandardColours &C, const StandardRows &In, int First, int Count);

// Pixel j of row r by the exact form.
void ExactPixel(const StandardColours &C, const StandardRows &In, int r, int j);
