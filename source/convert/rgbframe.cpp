#include "convert/rgbframe.h"

#include "convert/streamedpicture.h"
#include "kernels/kerneltable.h"
#include "kernels/yuvconvert_stream.h"
#include "layout/layoutsamples.h"

#include <algorithm>

namespace {

uint8_t KeepOf(bool On)
{
    return On ? 0xff : 0;
}

// How a frame's rows become triples, chosen once: the row step of its samples, in place or
// streamed, or, where the level has no streamed form, in place into pieces that stay in
// the first-level cache, each then copied around the caches.
struct RGBFramePlan {
    const LayoutInfo &Info;
    LineCopier StreamLines;
    ChannelKeep Keep;
    RGBRowKernels::PackedRow Packed;
    RGBRowKernels::PlanarRow Planar;
    bool Staged;
};

RGBFramePlan PlanFor(const FrameLayout &L, PlaneMask Mask, const KernelTable &Table)
{
    const RGBRowKernels &Rows = Table.RGB;
    const bool Streamed = StreamsRGBFrame(L.Width, L.Height);
    const bool OwnStreams = Streamed && Rows.StreamedPacked && Rows.StreamedPlanar;
    return {LayoutOf(L.Format),
            Table.StreamLines,
            {KeepOf(Mask.Y), KeepOf(Mask.U), KeepOf(Mask.V)},
            OwnStreams ? Rows.StreamedPacked : Rows.Packed,
            OwnStreams ? Rows.StreamedPlanar : Rows.Planar,
            Streamed && !OwnStreams};
}

// Pixels First to First + Count - 1 of row y, into pTo.
void RowPixels(const RGBFramePlan &P, const LayoutSamples &S, int y, int First, int Count, uint8_t *pTo)
{
    if (P.Info.Samples == Arrangement::PackedRGB)
        return P.Packed(S.LumaRow(y) + P.Info.Channels.PixelBytes * size_t(First), Count, P.Info.Channels, P.Keep,
                        pTo);
    const size_t Skip = size_t(First) * (P.Info.Bits > 8 ? 2 : 1);
    // Stored G, B, R.
    const RGBPlaneRows Planes = {S.StoredPlaneRow(2, y) + Skip, S.StoredPlaneRow(0, y) + Skip,
                                 S.StoredPlaneRow(1, y) + Skip};
    P.Planar(Planes, P.Info.Bits == 10, Count, P.Keep, pTo);
}

constexpr int StagedPixels = 2048;

void StagedRow(const RGBFramePlan &P, const LayoutSamples &S, int y, int W, uint8_t *pOut)
{
    alignas(64) uint8_t Stage[3 * StagedPixels];
    for (int x = 0; x < W; x += StagedPixels) {
        const int Count = std::min(StagedPixels, W - x);
        RowPixels(P, S, y, x, Count, Stage);
        yuvkernels::StreamCopy(P.StreamLines, pOut + 3 * size_t(x), Stage, 3 * size_t(Count));
    }
}

} // namespace

void ShowRGBFrame(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, unsigned char *pRGB)
{
    const RGBFramePlan Plan = PlanFor(L, Mask, Kernels());
    const LayoutSamples S(L, pFrame);
    for (int y = 0; y < L.Height; ++y) {
        uint8_t *pOut = pRGB + 3 * size_t(L.Width) * size_t(L.Height - 1 - y);
        if (Plan.Staged)
            StagedRow(Plan, S, y, L.Width, pOut);
        else
            RowPixels(Plan, S, y, 0, L.Width, pOut);
    }
    if (StreamsRGBFrame(L.Width, L.Height))
        FinishStreamedRows();
}
