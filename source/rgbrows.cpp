#include "rgbrows.h"

#include "layoutsamples.h"
#include "rgbrows_kernels.h"

namespace {

using Form = LayoutSamples::Form;

// The plain forms, the definition of a row: pixels First to W - 1.

// Pixels of PixelBytes bytes, R, G and B at the offsets Order gives.
template <int PixelBytes>
void PackedRGBPixels(const unsigned char *pRow, int First, int W, ChannelOrder Order, ChannelKeep Keep,
                     uint8_t *pOut)
{
    for (int x = First; x < W; ++x) {
        const unsigned char *p = pRow + PixelBytes * size_t(x);
        pOut[3 * size_t(x)] = p[Order.R] & Keep.R;
        pOut[3 * size_t(x) + 1] = p[Order.G] & Keep.G;
        pOut[3 * size_t(x) + 2] = p[Order.B] & Keep.B;
    }
}

template <Form F>
void PlanarRGBPixels(RGBPlaneRows Rows, int First, int W, const Narrowing &Narrowed, ChannelKeep Keep,
                     uint8_t *pOut)
{
    for (int x = First; x < W; ++x) {
        pOut[3 * size_t(x)] = Narrowed(LayoutSamples::Get<F>(Rows.R, size_t(x), 0)) & Keep.R;
        pOut[3 * size_t(x) + 1] = Narrowed(LayoutSamples::Get<F>(Rows.G, size_t(x), 0)) & Keep.G;
        pOut[3 * size_t(x) + 2] = Narrowed(LayoutSamples::Get<F>(Rows.B, size_t(x), 0)) & Keep.B;
    }
}

void PackedRow(const unsigned char *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut)
{
    if (Order.PixelBytes == 4)
        PackedRGBPixels<4>(pRow, 0, W, Order, Keep, pOut);
    else
        PackedRGBPixels<3>(pRow, 0, W, Order, Keep, pOut);
}

void PlanarRow(RGBPlaneRows Rows, int Bits, int W, ChannelKeep Keep, uint8_t *pOut)
{
    const Narrowing Narrowed(Bits);
    if (Bits == 8)
        PlanarRGBPixels<Form::Byte>(Rows, 0, W, Narrowed, Keep, pOut);
    else
        PlanarRGBPixels<Form::LittleEndian>(Rows, 0, W, Narrowed, Keep, pOut);
}

uint8_t KeepOf(bool On)
{
    return On ? 0xff : 0;
}

} // namespace

void RGBRow(const FrameLayout &L, const unsigned char *pFrame, int y, PlaneMask Mask, uint8_t *pOut)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const LayoutSamples S(L, pFrame);
    const ChannelKeep Keep = {KeepOf(Mask.Y), KeepOf(Mask.U), KeepOf(Mask.V)};
    if (Info.Samples == Arrangement::PackedRGB)
        return PackedRow(S.LumaRow(y), L.Width, Info.Channels, Keep, pOut);
    // Stored G, B, R.
    const RGBPlaneRows Rows = {S.StoredPlaneRow(2, y), S.StoredPlaneRow(0, y), S.StoredPlaneRow(1, y)};
    PlanarRow(Rows, Info.Bits, L.Width, Keep, pOut);
}
