/*
 * Converts one row of an RGB frame to 8-bit R, G, B triples. RGBRow turns the mask into AND bytes,
 * finds the row's bytes and hands them to PackedRow or PlanarRow. Those pick a vector kernel by
 * the processor level in use and let the plain loops do whatever pixels remain, so both must give
 * identical bytes.
 */
#include "rgbrows.h"

#include "cpulevel.h"
#include "kerneltarget.h"
#include "layoutsamples.h"
#include "rgbrows_kernels.h"

namespace {

using Form = LayoutSamples::Form;

// The plain forms, the definition of a row: pixels First to W - 1. The vector forms do the
// same; the AVX2 ones leave their row's last pixels to these.

// Pixels of PixelBytes bytes, R, G and B at the offsets Order gives.
template <int PixelBytes>
void PackedRGBPixels(const unsigned char *pRow, int First, int W, ChannelOrder Order, ChannelKeep Keep,
                     uint8_t *pOut)
{
    const unsigned char *p = pRow + PixelBytes * size_t(First);
    // Input and output both start at First, so the loop continues exactly where a vector form
    // stopped.
    uint8_t *pTriple = pOut + 3 * size_t(First);
    for (int x = First; x < W; ++x, p += PixelBytes, pTriple += 3) {
        pTriple[0] = p[Order.R] & Keep.R;
        pTriple[1] = p[Order.G] & Keep.G;
        pTriple[2] = p[Order.B] & Keep.B;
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

void PackedRow(const unsigned char *pRow, int W, ChannelOrder Order, ChannelKeep Keep, bool Streamed, uint8_t *pOut)
{
    // Pixels already written. It stays 0 when no vector form runs, and the plain loop then does
    // the whole row.
    int Done = 0;
#if KERNEL_X86_64
    // This form finishes the row itself, hence the return; the AVX2 form returns the count it
    // wrote, and the plain loop goes on from there.
    if (CpuLevelInUse() >= CpuLevel::AVX512)
        return rgbkernels::PackedRowAVX512(pRow, W, Order, Keep, Streamed, pOut);
    if (CpuLevelInUse() >= CpuLevel::AVX2)
        Done = rgbkernels::PackedRowAVX2(pRow, W, Order, Keep, pOut);
#endif
    if (Order.PixelBytes == 4)
        PackedRGBPixels<4>(pRow, Done, W, Order, Keep, pOut);
    else
        PackedRGBPixels<3>(pRow, Done, W, Order, Keep, pOut);
}

void PlanarRow(RGBPlaneRows Rows, int Bits, int W, ChannelKeep Keep, bool Streamed, uint8_t *pOut)
{
    int Done = 0;
#if KERNEL_X86_64
    // The vector forms narrow 10-bit words alone.
    if (Bits == 8 || Bits == 10) {
        if (CpuLevelInUse() >= CpuLevel::AVX512)
            return rgbkernels::PlanarRowAVX512(Rows, Bits == 10, W, Keep, Streamed, pOut);
        if (CpuLevelInUse() >= CpuLevel::AVX2)
            Done = rgbkernels::PlanarRowAVX2(Rows, Bits == 10, W, Keep, pOut);
    }
#endif
    // Rounds to nearest and caps: at 10 bits 1023 gives (1023 + 2) >> 2 = 256, stored as 255.
    const Narrowing Narrowed(Bits);
    if (Bits == 8)
        PlanarRGBPixels<Form::Byte>(Rows, Done, W, Narrowed, Keep, pOut);
    else
        PlanarRGBPixels<Form::LittleEndian>(Rows, Done, W, Narrowed, Keep, pOut);
}

// ANDing with 0xff leaves a channel's byte unchanged and with 0 clears it, which spares the pixel
// loops a branch per channel.
uint8_t KeepOf(bool On)
{
    return On ? 0xff : 0;
}

} // namespace

void RGBRow(const FrameLayout &L, const unsigned char *pFrame, int y, PlaneMask Mask, bool Streamed, uint8_t *pOut)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const LayoutSamples S(L, pFrame);
    const ChannelKeep Keep = {KeepOf(Mask.Y), KeepOf(Mask.U), KeepOf(Mask.V)};
    if (Info.Samples == Arrangement::PackedRGB)
        return PackedRow(S.LumaRow(y), L.Width, Info.Channels, Keep, Streamed, pOut);
    // Stored G, B, R.
    const RGBPlaneRows Rows = {S.StoredPlaneRow(2, y), S.StoredPlaneRow(0, y), S.StoredPlaneRow(1, y)};
    PlanarRow(Rows, Info.Bits, L.Width, Keep, Streamed, pOut);
}
