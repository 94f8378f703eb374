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
    C.LumaNum = 255 * ChromaSpan * K * kg;
    C.UNum[0] = 0;
    C.VNum[0] = 255 * 2 * (K - kr) * kg * LumaSpan;
    C.UNum[1] = -255 * 2 * kb * (K - kb) * LumaSpan;
    C.VNum[1] = -255 * 2 * kr * (K - kr) * LumaSpan;
    C.UNum[2] = 255 * 2 * (K - kb) * kg * LumaSpan;
    C.VNum[2] = 0;

    // Each rounded term is off the exact one by its own error, times a sample of at most
    // MaxSample for the three products: the window bounds their sum, in units of the scale,
    // over all channels. Signed, times the samples, the error is linear in them, so its
    // least and greatest values over all samples lie where each sample is 0 or MaxSample.
    const Wide Scale = Wide(1) << StandardColours::FractionBits;
    const auto ErrorOf = [&](int32_t Rounded, Wide Num, Wide Den) {
        const Wide Error = Wide(Rounded) * Den - Num * Scale;
        return Error < 0 ? -Error : Error;
    };
    C.Luma = Scaled(C.LumaNum, C.Den);
    const Wide TwiceDen = 2 * Wide(C.Den);
    Wide Window = 0; // times 2 * Den
    for (int c = 0; c < 3; ++c) {
        C.U[c] = Scaled(C.UNum[c], C.Den);
        C.V[c] = Scaled(C.VNum[c], C.Den);
        // The constant part of the value, and the half that makes the shift round.
        const Wide Constant = 2 * -(Wide(C.LumaNum) * C.LumaOffset + Wide(C.UNum[c] + C.VNum[c]) * C.ChromaOffset) + C.Den;
        C.Offset[c] = Scaled(Constant, TwiceDen);
        const Wide Bound = 2 * (ErrorOf(C.Luma, C.LumaNum, C.Den) + ErrorOf(C.U[c], C.UNum[c], C.Den) +
                                ErrorOf(C.V[c], C.VNum[c], C.Den)) * C.MaxSample +
                           ErrorOf(C.Offset[c], Constant, TwiceDen);
        Window = Bound > Window ? Bound : Window;
        // Times 2 * Den: X * 2 Den - (2 Num + Den) * Scale, a term a sample.
        const Wide PerSample[3] = {2 * (Wide(C.Luma) * C.Den - Wide(C.LumaNum) * Scale),
                                   2 * (Wide(C.U[c]) * C.Den - Wide(C.UNum[c]) * Scale),
                                   2 * (Wide(C.V[c]) * C.Den - Wide(C.VNum[c]) * Scale)};
        Wide Low = Wide(C.Offset[c]) * TwiceDen - Constant * Scale, High = Low;
        for (const Wide Term : PerSample) {
            const Wide AtMax = Term * C.MaxSample;
            (AtMax < 0 ? Low : High) += AtMax;
        }
        C.ErrorLow[c] = static_cast<int32_t>(-FloorDiv(-Low, TwiceDen));
        C.ErrorHigh[c] = static_cast<int32_t>(FloorDiv(High, TwiceDen));
    }
    C.Window = static_cast<int32_t>(Window / TwiceDen + 1);
    return C;
}

namespace {

// The exact form in integers of type Int, wide enough for the depth's products.
template <typename Int>
void ExactChannels(const StandardColours &C, int Y, int U, int V, uint8_t *pOut)
{
    const Int y = Y - C.LumaOffset, u = U - C.ChromaOffset, v = V - C.ChromaOffset;
    for (int c = 0; c < 3; ++c) {
        const Int Twice = 2 * (Int(C.LumaNum) * y + Int(C.UNum[c]) * u + Int(C.VNum[c]) * v) + C.Den;
        const Int Value = Twice < 0 ? 0 : Twice / (2 * Int(C.Den));
        pOut[c] = static_cast<uint8_t>(Value > 255 ? 255 : Value);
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
