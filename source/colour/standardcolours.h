#pragma once

#include <cstdint>

// The standard's equations (ITU-T H.273: Kr and Kb of the matrix, limited or full range)
// for one colour choice and sample depth, as integers. Channel c of a pixel is 255 times
// the equations' real value, rounded to nearest (a tie rounds up) and clamped to 0..255.
//
// Exactly, with every product and sum an integer:
//   Num = LumaNum * (Y - LumaOffset) + UNum[c] * (U - ChromaOffset) + VNum[c] * (V - ChromaOffset)
//   channel = floor((2 * Num + Den) / (2 * Den))
//
// Fast, in 32-bit integers, with the value and its rounding half scaled by 2^FractionBits:
//   X = Luma * Y + U[c] * U + V[c] * V + Offset[c],   channel = X >> FractionBits
// Every coefficient is the exact one rounded and the offsets centre their errors, so X is
// off the scaled exact value by less than Window. Where the bits below the point lie within
// Window of a whole number the shift may round the other way, and only there: such pixels
// take the exact form instead.
// More narrowly, X minus the scaled exact value of channel c lies within ErrorLow[c] ..
// ErrorHigh[c], so the shift may round the other way only where X's bits below the point,
// taken as lying within half a unit either side of zero, do too.
struct StandardColours {
    static constexpr int FractionBits = 21;

    int Bits = 8;
    int MaxSample = 255;
    // What a switched-off plane reads as, scaled to the depth: luma 100, chroma 128.
    uint16_t MaskedLuma = 100;
    uint16_t NeutralChroma = 128;

    int64_t Den = 1;
    int64_t LumaNum = 0;
    int64_t UNum[3] = {};
    int64_t VNum[3] = {};
    int LumaOffset = 0;
    int ChromaOffset = 0;
    // 1 / (2 * Den), for the exact form's quotients.
    double HalfInverseDen = 0;

    int32_t Luma = 0;
    int32_t U[3] = {};
    int32_t V[3] = {};
    int32_t Offset[3] = {};
    int32_t Window = 0;
    int32_t ErrorLow[3] = {};
    int32_t ErrorHigh[3] = {};
};

// For a standard choice (IsStandardColours) and 8 to 16 bits.
StandardColours MakeStandardColours(int Colours, int Bits);

// One pixel by the exact form; samples within 0..MaxSample.
void StandardPixel(const StandardColours &C, int Y, int U, int V, uint8_t *pOut);

// Whether the fast form's X may round differently from the exact value.
inline bool NearRoundingEdge(const StandardColours &C, int32_t X)
{
    constexpr uint32_t Fraction = (1u << StandardColours::FractionBits) - 1;
    return ((uint32_t(X) + uint32_t(C.Window)) & Fraction) < 2 * uint32_t(C.Window);
}
