#include "convert/standardframe.h"

#include "convert/streamedpicture.h"
#include "kernels/frameunpack.h"
#include "kernels/kerneltable.h"
#include "kernels/layoutrows.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows are converted in segments of at most this many pixels, whose samples stay in the
// first-level cache where they are unpacked or stand in for a plane. Even, so that no chroma
// pair straddles two segments.
constexpr int SegmentPixels = 2048;

// Segment-sized rows for the samples that do not lie in the frame as the kernel reads them:
// switched-off planes, chroma past the plane, the planes of pairs and packed groups, and
// the samples of the later layouts.
struct SegmentRows {
    alignas(64) uint16_t MaskedLuma[SegmentPixels];
    alignas(64) uint16_t Neutral[SegmentPixels];
    alignas(64) uint16_t Y[2][SegmentPixels];
    alignas(64) uint16_t U[SegmentPixels];
    alignas(64) uint16_t V[SegmentPixels];

    SegmentRows(const StandardColours &C, bool Words)
    {
        // Bytes take the low byte of each word's place: a byte row of the value.
        FillSamples(MaskedLuma, C.MaskedLuma, Words);
        FillSamples(Neutral, C.NeutralChroma, Words);
    }

    static void FillSamples(uint16_t *Row, uint16_t Value, bool Words)
    {
        if (Words)
            std::fill(Row, Row + SegmentPixels, Value);
        else
            std::memset(Row, Value, sizeof(uint16_t) * SegmentPixels);
    }
};

// A segment row as the bytes it holds: 8-bit samples, or the bytes of words.
uint8_t *Bytes(uint16_t *Row)
{
    return reinterpret_cast<uint8_t *>(Row);
}

} // namespace

void ConvertStandardFrame(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                          unsigned char *pRGB)
{
    const int W = L.Width, H = L.Height;
    // The later layouts are read by their rows into words, whatever their depth.
    const bool LaterRows = !IsFirstLayout(L.Format);
    const bool Words = LaterRows || SampleBits(L.Format) > 8;
    const int SampleBytes = Words ? 2 : 1;
    const StandardColours C = MakeStandardColours(Colours, SampleBits(L.Format));
    const KernelTable &Table = Kernels();
    const Arrangement How = LayoutOf(L.Format).Samples;
    SegmentRows S(C, Words);
    const bool Staged = StreamsRGBFrame(W, H);
    StagingRows<SegmentPixels> Staging;
    uint8_t *pTo[2];
    const int Shift = L.Subsampling == YUV444 ? 0 : 1;
    // The two rows of a 4:2:0 pair share their chroma, and so its arithmetic.
    const int RowsPerChromaRow = L.Subsampling == YUV420 ? 2 : 1;
    const unsigned char *pU = pFrame + L.LumaBytes, *pV = pU + L.ChromaBytes;
    for (int Row = 0; Row < H; Row += RowsPerChromaRow) {
        const int Rows = std::min(RowsPerChromaRow, H - Row);
        const int RowStart = (Row / RowsPerChromaRow) * L.ChromaStride;
        for (int Col = 0; Col < W; Col += SegmentPixels) {
            StandardRows R;
            R.Rows = Rows;
            R.N = std::min(SegmentPixels, W - Col);
            R.Shift = Shift;
            R.Words = Words;
            const int First = RowStart + (Col >> Shift), Count = (R.N + Shift) >> Shift;
            for (int r = 0; r < Rows; ++r) {
                R.Y[r] = pFrame + size_t(SampleBytes) * (size_t(Row + r) * W + Col);
                pTo[r] = pRGB + 3 * (size_t(H - 1 - (Row + r)) * W + Col);
                R.Out[r] = Staged ? Staging.For(r, pTo[r]) : pTo[r];
            }
            if (LaterRows) {
                for (int r = 0; r < Rows; ++r)
                    LaterRow(L, pFrame, Row + r, Col, R.N, S.Y[r], r == 0 ? S.U : nullptr, S.V);
                R.Y[0] = S.Y[0];
                R.Y[1] = S.Y[1];
                R.U = S.U;
                R.V = S.V;
            } else {
                switch (How) {
                case Arrangement::Planar:
                    R.U = SamplesWithinPlane(pU, SampleBytes, First, Count, L.ChromaSamples, Bytes(S.Neutral), Bytes(S.U));
                    R.V = SamplesWithinPlane(pV, SampleBytes, First, Count, L.ChromaSamples, Bytes(S.Neutral), Bytes(S.V));
                    break;
                case Arrangement::PairsUV:
                case Arrangement::PairsVU: {
                    const int Inside = std::clamp(L.ChromaSamples - First, 0, Count);
                    if (Inside > 0)
                        SplitChromaPairs(Table.Unpack, L, pFrame, First, Inside, Bytes(S.U), Bytes(S.V));
                    std::memset(Bytes(S.U) + Inside, C.NeutralChroma, size_t(Count - Inside));
                    std::memset(Bytes(S.V) + Inside, C.NeutralChroma, size_t(Count - Inside));
                    R.U = S.U;
                    R.V = S.V;
                    break;
                }
                case Arrangement::PackedYUYV:
                case Arrangement::PackedUYVY: {
                    uint8_t *pY = Bytes(S.Y[0]);
                    GatherPackedRow(Table.Unpack, pFrame + 4 * (size_t(Row) * L.ChromaStride + (Col >> 1)), Count, R.N,
                                    How == Arrangement::PackedYUYV, pY, Bytes(S.U), Bytes(S.V));
                    R.Y[0] = pY;
                    R.U = S.U;
                    R.V = S.V;
                    break;
                }
                case Arrangement::LumaOnly:
                    R.U = S.Neutral;
                    R.V = S.Neutral;
                    break;
                default: // the later layouts, read above
                    break;
                }
            }
            if (!Mask.Y)
                R.Y[0] = R.Y[1] = S.MaskedLuma;
            if (!Mask.U)
                R.U = S.Neutral;
            if (!Mask.V)
                R.V = S.Neutral;
            Table.StandardRow(C, R);
            if (Staged)
                for (int r = 0; r < Rows; ++r)
                    yuvkernels::StreamCopy(Table.StreamLines, pTo[r], R.Out[r], 3 * size_t(R.N));
        }
    }
    if (Staged)
        FinishStreamedRows();
}
