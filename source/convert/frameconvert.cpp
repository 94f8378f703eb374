#include "convert/frameconvert.h"

#include "kernels/frameunpack.h"
#include "kernels/kerneltable.h"
#include "kernels/layoutrows.h"
#include "layout/layoutsamples.h"
#include "convert/rgbframe.h"
#include "convert/standardframe.h"

#include <algorithm>

namespace {

// The unpacked planes of a block of rows stay in the first- or second-level cache until
// the conversion reads them.
constexpr int ScratchLumaSamples = 32768;
// The odd-width rule of the raw subsampled layouts reaches one chroma sample past a row.
constexpr int ScratchChromaSamples = ScratchLumaSamples + 64;

// Chroma words split from their pairs take two bytes a sample.
struct Scratch {
    alignas(64) uint8_t Y[ScratchLumaSamples];
    alignas(64) uint8_t U[2 * ScratchChromaSamples];
    alignas(64) uint8_t V[2 * ScratchChromaSamples];
};

// How the samples of a layout lie in the frame, as the kernels read them.
RowSamples SamplesOf(const LayoutInfo &Info)
{
    if (const std::optional<WordForm> Words = WordFormOf(Info))
        return WordRows(*Words);
    switch (Info.Samples) {
    case Arrangement::PackedYUYV:
        return RowSamples::PackedYUYV;
    case Arrangement::PackedUYVY:
        return RowSamples::PackedUYVY;
    default:
        return RowSamples::Bytes;
    }
}

bool IsPairs(const LayoutInfo &Info)
{
    return Info.Samples == Arrangement::PairsUV || Info.Samples == Arrangement::PairsVU;
}

// Whether the kernels can read the layout's rows where they stand: its planes or packed rows
// at the conversion's own chroma positions.
bool ReadsAsStored(const LayoutInfo &Info)
{
    switch (Info.Samples) {
    case Arrangement::Planar:
    case Arrangement::PlanarVU:
    case Arrangement::LumaOnly:
    case Arrangement::PackedYUYV:
    case Arrangement::PackedUYVY:
        return ConversionSubsampling(Info.Subsampling) == Info.Subsampling;
    default:
        return false;
    }
}

// How one frame goes to R, G, B, chosen once from its layout, its colours and the kernel in
// use: as RGB bytes, by the standard equations, through the kernel as the rows stand in the
// frame, through the kernel a block of rows at a time with planes unpacked into the scratch
// (split pairs, or the first layouts narrowed to 8 bits where the kernel does not read
// words), or a block at a time by rows (layoutrows.h) narrowed to 8 bits; 8-bit 4:4:0 as
// pairs of rows where they stand.
enum class FramePath { RGB, Standard, AsStored, RowPairs, Unpacked, LaterRows };

struct FramePlan {
    FramePath Path = FramePath::AsStored;
    RowSamples Samples = RowSamples::Bytes;
};

FramePlan PlanFor(int Format, int Colours, const KernelTable &Table)
{
    const LayoutInfo &Info = LayoutOf(Format);
    if (Info.IsRGB())
        return {FramePath::RGB};
    if (IsStandardColours(Colours))
        return {FramePath::Standard};
    // The fastest kernels read words and packed rows themselves: turning them first into
    // planes in the scratch made a pass of its own that waited on the frame's reads. Pairs
    // are always split first, and their words then read by the kernel.
    const RowSamples Samples = SamplesOf(Info);
    const bool KernelReads = KernelReadsRows(Table.Classic, Samples);
    if (IsPairs(Info))
        return IsWords(Samples) && !KernelReads ? FramePlan{FramePath::LaterRows} : FramePlan{FramePath::Unpacked, Samples};
    if (ReadsAsStored(Info) && KernelReads)
        return {FramePath::AsStored, Samples};
    if (Info.Subsampling == YUV440 && Samples == RowSamples::Bytes)
        return {FramePath::RowPairs};
    return {IsFirstLayout(Format) ? FramePath::Unpacked : FramePath::LaterRows};
}

// Height rows of the layout's geometry, with ChromaSamples of each chroma plane to read;
// where the samples lie is the caller's to say.
PlanarRows RowsOf(const FrameLayout &L, int Height, int ChromaSamples)
{
    PlanarRows Rows;
    Rows.Width = L.Width;
    Rows.Height = Height;
    Rows.ChromaStride = L.ChromaStride;
    Rows.ChromaSamples = ChromaSamples;
    return Rows;
}

// The rows of the whole frame as they stand in a planar or luma-only layout, of bytes or
// words, or in a packed one.
PlanarRows WholeFrame(const FrameLayout &L, const unsigned char *pFrame, RowSamples Samples)
{
    PlanarRows Rows = RowsOf(L, L.Height, L.ChromaSamples);
    Rows.Y = pFrame;
    if (Samples == RowSamples::PackedYUYV || Samples == RowSamples::PackedUYVY) {
        Rows.U = pFrame;
        Rows.V = pFrame;
    } else if (L.ChromaSamples > 0) {
        const LayoutSamples S(L, pFrame);
        Rows.U = S.ChromaRow(1, 0);
        Rows.V = S.ChromaRow(2, 0);
    }
    return Rows;
}

// Rows from First, Count of them, with the chroma samples they reach: [ChromaFirst,
// ChromaFirst + ChromaCount) of each plane, clipped to the plane.
struct RowBlock {
    int First = 0;
    int Count = 0;
    int ChromaFirst = 0;
    int ChromaCount = 0;
};

RowBlock BlockOf(const FrameLayout &L, int First, int Count)
{
    const int RowsPerChromaRow = L.Subsampling == YUV420 ? 2 : 1;
    const int Shift = L.Subsampling == YUV444 ? 0 : 1;
    const int ChromaRows = (Count + RowsPerChromaRow - 1) / RowsPerChromaRow;
    RowBlock B;
    B.First = First;
    B.Count = Count;
    B.ChromaFirst = (First / RowsPerChromaRow) * L.ChromaStride;
    const int Reach = (ChromaRows - 1) * L.ChromaStride + ((L.Width - 1) >> Shift) + 1;
    B.ChromaCount = std::max(0, std::min(Reach, L.ChromaSamples - B.ChromaFirst));
    return B;
}

// Fills S with the block's planes, 8-bit or, for pairs of words, words of Samples, and says
// where the conversion finds them.
PlanarRows UnpackBlock(const UnpackKernels &Unpack, const FrameLayout &L, const LayoutInfo &Info, const unsigned char *pFrame, const RowBlock &B,
                       RowSamples Samples, Scratch &S)
{
    const int W = L.Width;
    PlanarRows Rows = RowsOf(L, B.Count, B.ChromaCount);
    Rows.U = S.U;
    Rows.V = S.V;
    const size_t Luma = size_t(B.First) * W;
    switch (Info.Samples) {
    case Arrangement::Planar: { // words, narrowed
        const WordForm Words = *WordFormOf(Info);
        const unsigned char *pU = pFrame + L.LumaBytes;
        Unpack.NarrowWords(pFrame + 2 * Luma, B.Count * W, Words, S.Y);
        Unpack.NarrowWords(pU + 2 * size_t(B.ChromaFirst), B.ChromaCount, Words, S.U);
        Unpack.NarrowWords(pU + L.ChromaBytes + 2 * size_t(B.ChromaFirst), B.ChromaCount, Words, S.V);
        Rows.Y = S.Y;
        break;
    }
    case Arrangement::PairsUV:
    case Arrangement::PairsVU: {
        // Pairs of words stay words, which the kernel reads with the luma's.
        const size_t SampleBytes = Samples == RowSamples::Bytes ? 1 : 2;
        const unsigned char *pPairs = pFrame + L.LumaBytes + 2 * SampleBytes * size_t(B.ChromaFirst);
        uint8_t *pFirst = Info.Samples == Arrangement::PairsUV ? S.U : S.V;
        uint8_t *pSecond = Info.Samples == Arrangement::PairsUV ? S.V : S.U;
        if (SampleBytes == 2)
            Unpack.SplitWordPairs(pPairs, B.ChromaCount, pFirst, pSecond);
        else
            Unpack.SplitPairs(pPairs, B.ChromaCount, pFirst, pSecond);
        Rows.Y = pFrame + SampleBytes * Luma;
        break;
    }
    default: {
        const int Groups = L.ChromaStride;
        for (int r = 0; r < B.Count; ++r)
            GatherPackedRow(Unpack, pFrame + 4 * size_t(Groups) * (B.First + r), Groups, W,
                            Info.Samples == Arrangement::PackedYUYV,
                            S.Y + r * W, S.U + r * Groups, S.V + r * Groups);
        Rows.Y = S.Y;
        break;
    }
    }
    return Rows;
}

// The chroma of row y of 8-bit 4:1:1 at the conversion's 4:2:2 positions: each sample twice.
void RepeatedChroma(const UnpackKernels &Unpack, const FrameLayout &L, const unsigned char *pFrame, int y, int Count, uint8_t *pU, uint8_t *pV)
{
    const LayoutSamples S(L, pFrame);
    Unpack.RepeatSamples(S.ChromaRow(1, y), Count, pU);
    Unpack.RepeatSamples(S.ChromaRow(2, y), Count, pV);
}

// 8-bit 4:4:0 as 4:4:4 pairs of rows that read one row of chroma, where the rows stand.
void ConvertRowPairs(const ClassicRowsPlan &Plan, const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask,
                     unsigned char *pRGB)
{
    const LayoutSamples S(L, pFrame);
    PlanarRows Rows;
    Rows.Width = L.Width;
    Rows.ChromaStride = 0;
    Rows.ChromaSamples = L.Width;
    for (int First = 0; First < L.Height; First += 2) {
        Rows.Y = S.LumaRow(First);
        Rows.U = S.ChromaRow(1, First / 2);
        Rows.V = S.ChromaRow(2, First / 2);
        Rows.Height = std::min(2, L.Height - First);
        ConvertPlanarRows(Plan, Rows, Mask, pRGB + 3 * size_t(L.Width) * (L.Height - First - Rows.Height));
    }
}

// The block's rows of a later layout, narrowed to 8 bits, in S's planes at the conversion's
// chroma positions; 8-bit planar luma (4:1:1) is read where it stands.
PlanarRows LaterBlock(const KernelTable &Table, const FrameLayout &L, const LayoutInfo &Info, const unsigned char *pFrame, const RowBlock &B,
                      Scratch &S)
{
    const int W = L.Width;
    const int RowsPerChromaRow = L.Subsampling == YUV420 ? 2 : 1;
    const int ChromaWidth = L.Subsampling == YUV444 ? W : (W + 1) / 2;
    const bool PlanarBytes = Info.Bits == 8 && Info.Samples == Arrangement::Planar;
    for (int r = 0; r < B.Count; ++r) {
        const size_t Chroma = size_t(r / RowsPerChromaRow) * ChromaWidth;
        const bool ChromaRow = r % RowsPerChromaRow == 0;
        if (PlanarBytes) {
            if (ChromaRow)
                RepeatedChroma(Table.Unpack, L, pFrame, B.First + r, ChromaWidth, S.U + Chroma, S.V + Chroma);
        } else {
            LaterRow(L, pFrame, B.First + r, 0, W, Table.V210Row, S.Y + size_t(r) * W, ChromaRow ? S.U + Chroma : nullptr,
                     S.V + Chroma);
        }
    }
    PlanarRows Rows;
    Rows.Y = PlanarBytes ? pFrame + size_t(B.First) * W : S.Y;
    Rows.U = S.U;
    Rows.V = S.V;
    Rows.Width = W;
    Rows.Height = B.Count;
    Rows.ChromaStride = ChromaWidth;
    Rows.ChromaSamples = (B.Count + RowsPerChromaRow - 1) / RowsPerChromaRow * ChromaWidth;
    return Rows;
}

} // namespace

void ConvertFrameToRGB(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                       unsigned char *pRGB)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const KernelTable &Table = Kernels();
    const FramePlan Plan = PlanFor(L.Format, Colours, Table);
    if (Plan.Path == FramePath::RGB) {
        ShowRGBFrame(L, pFrame, Mask, pRGB);
        return;
    }
    if (Plan.Path == FramePath::Standard) {
        ConvertStandardFrame(L, pFrame, Mask, Colours, pRGB);
        return;
    }
    const bool Streamed = StreamsRGBFrame(L.Width, L.Height);
    // 8-bit 4:4:0 goes as pairs of 4:4:4 rows.
    const int RowsSubsampling = Plan.Path == FramePath::RowPairs ? YUV444 : L.Subsampling;
    const ClassicRowsPlan Rows = PlanClassicRows(Table, Plan.Samples, RowsSubsampling, Streamed);
    if (Plan.Path == FramePath::AsStored) {
        ConvertPlanarRows(Rows, WholeFrame(L, pFrame, Plan.Samples), Mask, pRGB);
    } else if (Plan.Path == FramePath::RowPairs) {
        ConvertRowPairs(Rows, L, pFrame, Mask, pRGB);
    } else {
        Scratch S;
        // An even number of rows, so that 4:2:0 row pairs never straddle two blocks.
        const int BlockRows = std::max(2, (ScratchLumaSamples / L.Width) & ~1);
        for (int First = 0; First < L.Height; First += BlockRows) {
            const int Count = std::min(BlockRows, L.Height - First);
            const PlanarRows Block = Plan.Path == FramePath::LaterRows
                                         ? LaterBlock(Table, L, Info, pFrame, RowBlock{First, Count}, S)
                                         : UnpackBlock(Table.Unpack, L, Info, pFrame, BlockOf(L, First, Count),
                                                       Plan.Samples, S);
            ConvertPlanarRows(Rows, Block, Mask, pRGB + 3 * size_t(L.Width) * (L.Height - First - Count));
        }
    }
    if (Streamed)
        FinishStreamedRows();
}
