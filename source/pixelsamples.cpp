/*
 * Looks up the Y, U and V values of one picture pixel directly in the frame's bytes. SamplesAt
 * branches on the layout's arrangement: packed groups are indexed on their own, while the other
 * layouts read luma first and then locate a chroma index that pairs and separate planes share.
 * PlaneSample hides the sample width from it.
 */
#include "pixelsamples.h"

#include <algorithm>
#include <cstddef>

namespace {

// Sample i of the plane that starts at sample Origin; a 10-bit word past 1023 reads as
// 1023, as the conversion reads it as the largest sample.
int PlaneSample(const unsigned char *pFrame, size_t Origin, size_t i, int Bits)
{
    if (Bits == 8)
        return pFrame[Origin + i];
    // Origin and i count samples, so both are doubled to reach the low byte of a word.
    const size_t At = 2 * (Origin + i);
    return std::min(1023, pFrame[At] | pFrame[At + 1] << 8);
}

} // namespace

PixelSamples SamplesAt(const FrameLayout &L, const unsigned char *pFrame, int x, int y)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    if (IsPacked(Info.Samples)) {
        const unsigned char *Group = pFrame + 4 * (size_t(y) * L.ChromaStride + x / 2);
        const bool LumaFirst = Info.Samples == Arrangement::PackedYUYV;
        return PixelSamples{Group[(LumaFirst ? 0 : 1) + (x % 2) * 2], Group[LumaFirst ? 1 : 0], Group[LumaFirst ? 3 : 2]};
    }
    const int Neutral = Info.Bits == 8 ? 128 : 512;
    PixelSamples S{PlaneSample(pFrame, 0, size_t(y) * L.Width + x, Info.Bits), Neutral, Neutral};
    const int ChromaRow = L.Subsampling == YUV420 ? y / 2 : y;
    const int ChromaColumn = L.Subsampling == YUV444 ? x : x / 2;
    // A 3 x 3 4:2:0 frame rounded down holds 2 chroma samples, 1 to a row; pixel (2, 2) gives k =
    // 1 * 1 + 1 = 2, so it stays neutral.
    const size_t k = size_t(ChromaRow) * L.ChromaStride + ChromaColumn;
    if (Info.Samples == Arrangement::LumaOnly || k >= size_t(L.ChromaSamples))
        return S;
    const size_t Luma = size_t(L.Width) * L.Height;
    if (Info.Samples == Arrangement::PairsUV || Info.Samples == Arrangement::PairsVU) {
        const int First = pFrame[Luma + 2 * k], Second = pFrame[Luma + 2 * k + 1];
        const bool UFirst = Info.Samples == Arrangement::PairsUV;
        S.U = UFirst ? First : Second;
        S.V = UFirst ? Second : First;
        return S;
    }
    S.U = PlaneSample(pFrame, Luma, k, Info.Bits);
    S.V = PlaneSample(pFrame, Luma + L.ChromaSamples, k, Info.Bits);
    return S;
}
