#include "kernels/rgbrows.h"

#include "kernels/cpulevel.h"
#include "kernels/kerneltarget.h"
#include "layout/layoutsamples.h"
#include "kernels/rgbrows_kernels.h"
#include "kernels/yuvconvert_stream.h"

#include <algorithm>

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

void PackedRow(const unsigned char *pRow, int W, ChannelOrder Order, ChannelKeep Keep, [[maybe_unused]] bool Streamed,
               uint8_t *pOut)
{
    int Done = 0;
#if KERNEL_X86_64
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

void PlanarRow(RGBPlaneRows Rows, int Bits, int W, ChannelKeep Keep, [[maybe_unused]] bool Streamed, uint8_t *pOut)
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
    const Narrowing Narrowed(Bits);
    if (Bits == 8)
        PlanarRGBPixels<Form::Byte>(Rows, Done, W, Narrowed, Keep, pOut);
    else
        PlanarRGBPixels<Form::LittleEndian>(Rows, Done, W, Narrowed, Keep, pOut);
}

uint8_t KeepOf(bool On)
{
    return On ? 0xff : 0;
}

// Where the samples of one row of an RGB frame lie, and which channels show.
struct RowSource {
    const LayoutInfo &Info;
    const unsigned char *pPacked;
    RGBPlaneRows Planes;
    ChannelKeep Keep;
};

// Pixels First to First + Count - 1 of the row, into pTo.
void RowPixels(const RowSource &S, int First, int Count, bool Streamed, uint8_t *pTo)
{
    if (S.Info.Samples == Arrangement::PackedRGB)
        return PackedRow(S.pPacked + S.Info.Channels.PixelBytes * size_t(First), Count, S.Info.Channels, S.Keep,
                         Streamed, pTo);
    const size_t Skip = size_t(First) * (S.Info.Bits > 8 ? 2 : 1);
    const RGBPlaneRows Rows = {S.Planes.R + Skip, S.Planes.G + Skip, S.Planes.B + Skip};
    PlanarRow(Rows, S.Info.Bits, Count, S.Keep, Streamed, pTo);
}

#if KERNEL_X86_64
// Below AVX-512 no form streams its own stores: a streamed row is made in pieces that stay
// in the first-level cache, each then copied around the caches.
constexpr int StagedPixels = 2048;

void StagedRow(const RowSource &S, int W, uint8_t *pOut)
{
    alignas(64) uint8_t Stage[3 * StagedPixels];
    for (int x = 0; x < W; x += StagedPixels) {
        const int Count = std::min(StagedPixels, W - x);
        RowPixels(S, x, Count, false, Stage);
        yuvkernels::StreamCopy(pOut + 3 * size_t(x), Stage, 3 * size_t(Count));
    }
}
#endif

} // namespace

void RGBRow(const FrameLayout &L, const unsigned char *pFrame, int y, PlaneMask Mask, bool Streamed, uint8_t *pOut)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const LayoutSamples S(L, pFrame);
    RowSource Source = {Info, nullptr, {}, {KeepOf(Mask.Y), KeepOf(Mask.U), KeepOf(Mask.V)}};
    if (Info.Samples == Arrangement::PackedRGB)
        Source.pPacked = S.LumaRow(y);
    else // stored G, B, R
        Source.Planes = {S.StoredPlaneRow(2, y), S.StoredPlaneRow(0, y), S.StoredPlaneRow(1, y)};
#if KERNEL_X86_64
    if (Streamed && CpuLevelInUse() < CpuLevel::AVX512)
        return StagedRow(Source, L.Width, pOut);
#endif
    RowPixels(Source, 0, L.Width, Streamed, pOut);
}
