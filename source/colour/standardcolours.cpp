#include "colour/standardcolours.h"

#include "colour/colourchoice.h"

namespace {

using Wide = __int128;

// Floor of A / B for B > 0.
Wide FloorDiv(Wide A, Wide B)
{
    const Wide Q = A / B;
    return (A % B != 0 && A < 0) ? Q - 1 : Q;
}

// Num / Den times 2^FractionBits, rounded to nearest.
int32_t Scaled(Wide Num, Wide Den)
{
    const Wide Scale = Wide(1) << StandardColours::FractionBits;
    return static_cast<int32_t>(FloorDiv(2 * Num * Scale + Den, 2 * Den));
}

} // namespace

StandardColours MakeStandardColours(int Colours, int Bits)
{
    StandardColours C;
    C.Bits = Bits;
    C.MaxSample = (1 << Bits) - 1;
    const int Depth = 1 << (Bits - 8);
    C.MaskedLuma = static_cast<uint16_t>(100 * Depth);
    C.NeutralChroma = static_cast<uint16_t>(128 * Depth);

    // Luma spans LumaSpan steps from LumaOffset, chroma ChromaSpan steps either side of
    // ChromaOffset, the middle of the samples.
    const ColourRangeInfo &Range = RangeInfoOf(RangeOf(Colours));
    const int64_t LumaSpan = Range.LumaSpan.At(Bits), ChromaSpan = Range.ChromaSpan.At(Bits);
    C.LumaOffset = Range.LumaFloor * Depth;
    C.ChromaOffset = 128 * Depth;

    // With K = 10000 and the weights kr, kb, kg = K - kr - kb in ten-thousandths:
    //   R = Y' + 2 (K - kr) / K * Pr
    //   G = Y' - 2 kb (K - kb) / (K kg) * Pb - 2 kr (K - kr) / (K kg) * Pr
    //   B = Y' + 2 (K - kb) / K * Pb
    // with Y' = y / LumaSpan and Pb, Pr = u, v / ChromaSpan, all over one denominator.
    const MatrixWeights W = WeightsOf(MatrixOf(Colours));
    const int64_t K = 10000, kr = W.Kr, kb = W.Kb, kg = K - kr - kb;
    C.Den = LumaSpan * ChromaSpan * K * kg;
    C.HalfInverseDen = 0.5 / double(C.Den);
    C.LumaNum = 255 * ChromaSpan * K * kg;
    C.UNum[0] = 0;
    C.VNum[0] = 255 * 2 * (K - kr) * kg * LumaSpan;
    C.UNum[1] = -255 * 2 * kb * (K - kb) * LumaSpan;
    C.VNum[1] = -255 * 2 * kr * (K - kr) * LumaSpan;
    C.UNum[2] = 255 * 2 * (K - kb) * kg * LumaSpan;
    C.VNum[2] = 0;

    // Each rounded coefficient is off the exact one by its own error, times a sample of 0 to
    // MaxSample: over all samples their sum spans Low..High. The offset is the exact constant
    // moved to the middle of that span, so that the window, which bounds the whole error in
    // units of the scale over all channels, is half the span and the offset's own rounding.
    // Signed, the error is linear in the samples, so its least and greatest values over all
    // samples lie where each sample is 0 or MaxSample: that is each channel's error interval.
    const Wide Scale = Wide(1) << StandardColours::FractionBits;
    const auto ErrorOf = [&](int32_t Rounded, Wide Num) { return Wide(Rounded) * C.Den - Num * Scale; };
    C.Luma = Scaled(C.LumaNum, C.Den);
    const Wide TwiceDen = 2 * Wide(C.Den);
    Wide Window = 0; // times 2 * Den
    for (int c = 0; c < 3; ++c) {
        C.U[c] = Scaled(C.UNum[c], C.Den);
        C.V[c] = Scaled(C.VNum[c], C.Den);
        Wide Low = 0, High = 0; // times Den
        for (const Wide Error : {ErrorOf(C.Luma, C.LumaNum), ErrorOf(C.U[c], C.UNum[c]), ErrorOf(C.V[c], C.VNum[c])})
            (Error < 0 ? Low : High) += Error * C.MaxSample;
        // The constant part of the value, and the half that makes the shift round.
        const Wide Constant = 2 * -(Wide(C.LumaNum) * C.LumaOffset + Wide(C.UNum[c] + C.VNum[c]) * C.ChromaOffset) + C.Den;
        const Wide Centred = Constant * Scale - Low - High; // times 2 * Den
        C.Offset[c] = static_cast<int32_t>(FloorDiv(2 * Centred + TwiceDen, 2 * TwiceDen));
        const Wide OffsetError = Wide(C.Offset[c]) * TwiceDen - Centred;
        const Wide Bound = High - Low + (OffsetError < 0 ? -OffsetError : OffsetError);
        Window = Bound > Window ? Bound : Window;
        // Times 2 * Den: X * 2 Den - (2 Num + Den) * Scale at its least and greatest.
        const Wide FromOffset = Wide(C.Offset[c]) * TwiceDen - Constant * Scale;
        const Wide Least = FromOffset + 2 * Low, Greatest = FromOffset + 2 * High;
        C.ErrorLow[c] = static_cast<int32_t>(-FloorDiv(-Least, TwiceDen));
        C.ErrorHigh[c] = static_cast<int32_t>(FloorDiv(Greatest, TwiceDen));
    }
    C.Window = static_cast<int32_t>(Window / TwiceDen + 1);
    return C;
}

namespace {

// floor(Twice / (2 * Den)) clamped to 0..255, for 0 <= Twice. Up to 12 bits Twice fits 64
// bits, and the quotient is found without a division (which costs more than the rest of
// the pixel): the double estimate is within one of it, and two comparisons put it right.
int ClampedQuotient(const StandardColours &C, int64_t Twice)
{
    const int64_t TwiceDen = 2 * C.Den;
    if (Twice >= 256 * TwiceDen)
        return 255;
    int64_t Q = static_cast<int64_t>(double(Twice) * C.HalfInverseDen);
    if (Q * TwiceDen > Twice)
        --Q;
    else if ((Q + 1) * TwiceDen <= Twice)
        ++Q;
    return static_cast<int>(Q);
}

int ClampedQuotient(const StandardColours &C, __int128 Twice)
{
    const __int128 Value = Twice / (2 * __int128(C.Den));
    return static_cast<int>(Value > 255 ? 255 : Value);
}

// The exact form in integers of type Int, wide enough for the depth's products.
template <typename Int>
void ExactChannels(const StandardColours &C, int Y, int U, int V, uint8_t *pOut)
{
    const Int y = Y - C.LumaOffset, u = U - C.ChromaOffset, v = V - C.ChromaOffset;
    for (int c = 0; c < 3; ++c) {
        const Int Twice = 2 * (Int(C.LumaNum) * y + Int(C.UNum[c]) * u + Int(C.VNum[c]) * v) + C.Den;
        pOut[c] = static_cast<uint8_t>(Twice < 0 ? 0 : ClampedQuotient(C, Twice));
    }
}

} // namespace

void StandardPixel(const StandardColours &C, int Y, int U, int V, uint8_t *pOut)
{
    // Up to 12 bits the sums fit 64 bits; deeper samples' do not.
    if (C.Bits <= 12)
        ExactChannels<int64_t>(C, Y, U, V, pOut);
    else
        ExactChannels<Wide>(C, Y, U, V, pOut);
}
