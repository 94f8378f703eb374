#include "convert/classicframe.h"

#include "convert/streamedpicture.h"
#include "kernels/frameunpack.h"
#include "kernels/kerneltable.h"
#include "kernels/layoutrows.h"
#include "kernels/yuvconvert_kernels.h"
#include "kernels/yuvconvert_stream.h"
#include "layout/layoutsamples.h"
#include "layout/wordsamples.h"

#include <algorithm>

using namespace yuvkernels;

namespace {

// Rows are converted in segments of at most this many pixels, so that a switched-off
// plane and a row's chroma that runs past the plane can stand in as fixed-size rows.
// Even, so that no chroma pair straddles two segments.
constexpr int SegmentPixels = 2048;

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

// How the samples of the rows the kernel reads stand in memory: 8-bit samples; 16-bit words
// of one of the word forms (wordsamples.h), each narrowed to 8 bits as it is read; or packed
// 4:2:2 rows of groups of four bytes, Y0 U Y1 V or U Y0 V Y1, where Y, U and V all point to
// the groups, chroma sample k is group k and a row is 4 * ChromaStride bytes (its luma Width
// samples, the last group's second one unused when Width is odd). Positions and counts are
// in samples, not bytes.
enum class RowSamples { Bytes, Words10, Words12, Words14, Words16, Words10BigEndian, PackedYUYV, PackedUYVY };

bool IsWords(RowSamples Samples)
{
    return Samples >= RowSamples::Words10 && Samples <= RowSamples::Words10BigEndian;
}

// For word samples only.
WordForm WordFormOf(RowSamples Samples)
{
    return static_cast<WordForm>(int(Samples) - int(RowSamples::Words10));
}

RowSamples WordRows(WordForm Form)
{
    return static_cast<RowSamples>(int(RowSamples::Words10) + int(Form));
}

bool IsPacked(RowSamples Samples)
{
    return Samples == RowSamples::PackedYUYV || Samples == RowSamples::PackedUYVY;
}

// The memory one luma and one chroma sample take.
int LumaBytesOf(RowSamples Samples)
{
    return Samples == RowSamples::Bytes ? 1 : 2;
}

int ChromaBytesOf(RowSamples Samples)
{
    return IsPacked(Samples) ? 4 : LumaBytesOf(Samples);
}

// How the samples of a layout lie in the frame, as the kernels read them.
RowSamples RowSamplesOf(const LayoutInfo &Info)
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

// Rows of planes as the kernel reads them, of the samples the plan says: luma rows Width
// samples apart, chroma row k (one per row, or per pair of rows in 4:2:0) from sample
// k * ChromaStride, and a chroma position at or past ChromaSamples read as 128 (U and V may
// then be null).
struct PlanarRows {
    const unsigned char *Y = nullptr;
    const unsigned char *U = nullptr;
    const unsigned char *V = nullptr;
    int Width = 0;
    int Height = 0;
    int ChromaStride = 0;
    int ChromaSamples = 0;
};

// Where a frame's rows come from, chosen once from its layout and the kernel in use: the
// frame, where the kernel reads them as they stand; 8-bit 4:4:0 as pairs of 4:4:4 rows that
// read one row of chroma, where they stand; a block of rows at a time with planes unpacked
// into the scratch (split pairs, or the first layouts narrowed to 8 bits where the kernel does
// not read words); or a block at a time by rows (layoutrows.h) narrowed to 8 bits.
enum class RowSource { AsStored, RowPairs, Unpacked, LaterRows };

// How one frame goes through the table's classic kernel: where its rows come from, their
// samples and chroma positions as the kernel reads them, and the kernel's forms for them:
// the form for whole blocks, streamed where it has one, the 8-bit form in place for segment
// ends, and where no form streams, a staging that the table's line copy streams out.
struct ClassicPlan {
    RowSource Source = RowSource::AsStored;
    RowSamples Samples = RowSamples::Bytes;
    int Subsampling = YUV420; // YUV420, YUV422 or YUV444
    int BlockPixels = 0;
    BlockConverter Whole = nullptr;
    BlockConverter Ends = nullptr;
    bool Streamed = false;
    bool Staged = false;
    const KernelTable *Table = nullptr;
};

// Of a kind of samples' four forms, the one for this chroma and these stores.
BlockConverter FormFor(int Shift, bool Streamed, const BlockForms &Forms)
{
    return Shift ? (Streamed ? Forms.StreamedHalfChroma : Forms.HalfChroma)
                 : (Streamed ? Forms.StreamedFullChroma : Forms.FullChroma);
}

// The kernel's form for whole blocks of such samples, in place or streamed; null where it
// has none.
BlockConverter WholeBlocks(const Kernel &K, RowSamples Samples, int Shift, bool Streamed)
{
    switch (Samples) {
    case RowSamples::PackedYUYV:
        return Streamed ? K.StreamedPackedYUYV : K.PackedYUYV;
    case RowSamples::PackedUYVY:
        return Streamed ? K.StreamedPackedUYVY : K.PackedUYVY;
    case RowSamples::Bytes:
        return FormFor(Shift, Streamed, {K.FullChroma, K.HalfChroma, K.StreamedFullChroma, K.StreamedHalfChroma});
    default:
        return FormFor(Shift, Streamed, K.Words[int(WordFormOf(Samples))]);
    }
}

// Whether the kernel reads rows of such samples itself; 8-bit samples every kernel reads.
bool KernelReadsRows(const Kernel &K, RowSamples Samples)
{
    return WholeBlocks(K, Samples, 0, false) && WholeBlocks(K, Samples, 1, false);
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

// Where the rows come from and their samples as the kernel reads them. The fastest kernels
// read words and packed rows themselves: turning them first into planes in the scratch made
// a pass of its own that waited on the frame's reads. Pairs are always split first, and their
// words then read by the kernel.
struct RowsRead {
    RowSource Source;
    RowSamples Samples = RowSamples::Bytes;
};

RowsRead RowsReadFor(const FrameLayout &L, const Kernel &K)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const RowSamples Samples = RowSamplesOf(Info);
    const bool KernelReads = KernelReadsRows(K, Samples);
    if (IsPairs(Info))
        return IsWords(Samples) && !KernelReads ? RowsRead{RowSource::LaterRows} : RowsRead{RowSource::Unpacked, Samples};
    if (ReadsAsStored(Info) && KernelReads)
        return {RowSource::AsStored, Samples};
    if (Info.Subsampling == YUV440 && Samples == RowSamples::Bytes)
        return {RowSource::RowPairs};
    return {IsFirstLayout(L.Format) ? RowSource::Unpacked : RowSource::LaterRows};
}

ClassicPlan PlanFor(const FrameLayout &L, const KernelTable &Table)
{
    const Kernel &K = Table.Classic;
    const RowsRead Read = RowsReadFor(L, K);
    ClassicPlan Plan;
    Plan.Source = Read.Source;
    Plan.Samples = Read.Samples;
    // 8-bit 4:4:0 goes as pairs of 4:4:4 rows.
    Plan.Subsampling = Plan.Source == RowSource::RowPairs ? YUV444 : L.Subsampling;
    const int Shift = Plan.Subsampling == YUV444 ? 0 : 1;
    Plan.Streamed = StreamsRGBFrame(L.Width, L.Height);
    const BlockConverter StreamedBlocks = Plan.Streamed ? WholeBlocks(K, Plan.Samples, Shift, true) : nullptr;
    Plan.BlockPixels = K.BlockPixels;
    Plan.Whole = StreamedBlocks ? StreamedBlocks : WholeBlocks(K, Plan.Samples, Shift, false);
    // Segment ends go through the 8-bit form in place whatever the samples.
    Plan.Ends = Shift ? K.HalfChroma : K.FullChroma;
    Plan.Staged = Plan.Streamed && !StreamedBlocks;
    Plan.Table = &Table;
    return Plan;
}

// A segment's row of one value: as 8-bit samples, as the words of each form that narrow to
// it, and as packed groups with every byte the value, which reads as the value whichever
// bytes the layout takes its luma or chroma from.
struct ConstantRow {
    uint8_t Samples[SegmentPixels];
    uint8_t Words[WordFormCount][2 * SegmentPixels];
    uint8_t Groups[2 * SegmentPixels];
    constexpr explicit ConstantRow(uint8_t Value) : Samples(), Words(), Groups()
    {
        for (int i = 0; i < SegmentPixels; ++i) {
            Samples[i] = Value;
            for (int Form = 0; Form < WordFormCount; ++Form) {
                const WordForm F = static_cast<WordForm>(Form);
                const unsigned Word = unsigned(Value) << (WordBits(F) - 8);
                Words[Form][2 * i] = static_cast<uint8_t>(WordSwapped(F) ? Word >> 8 : Word);
                Words[Form][2 * i + 1] = static_cast<uint8_t>(WordSwapped(F) ? Word : Word >> 8);
            }
            Groups[2 * i] = Value;
            Groups[2 * i + 1] = Value;
        }
    }
    const uint8_t *Of(RowSamples Form) const
    {
        return Form == RowSamples::Bytes ? Samples : IsWords(Form) ? Words[int(WordFormOf(Form))] : Groups;
    }
};

constexpr ConstantRow MaskedLuma(100);
constexpr ConstantRow NeutralChroma(128);

// The Count chroma samples from index First of a plane of C samples, positions past the
// plane and a switched-off plane reading as neutral.
const uint8_t *ChromaSegment(const uint8_t *pPlane, bool Enabled, int First, int Count, int C, RowSamples Samples,
                             uint8_t *Spare)
{
    const uint8_t *pNeutral = NeutralChroma.Of(Samples);
    return Enabled ? SamplesWithinPlane(pPlane, ChromaBytesOf(Samples), First, Count, C, pNeutral, Spare) : pNeutral;
}

// One segment of one or two rows that share their chroma: whole blocks through the plan's
// form, then the rest through a padded copy of its 8-bit samples (words narrowed and packed
// ones gathered on the way) and the form for ends, which reads 8-bit samples and stores in
// place. (Starting with a partial block to align the wide stores would cost more than the
// unaligned stores do.)
void ConvertSegment(const ClassicPlan &Plan, int Shift, const uint8_t *const *pY, int Rows, const uint8_t *pU,
                    const uint8_t *pV, int N, uint8_t *const *pOut)
{
    const RowSamples Samples = Plan.Samples;
    const UnpackKernels &Unpack = Plan.Table->Unpack;
    const int Blocks = N / Plan.BlockPixels;
    if (Blocks > 0)
        Plan.Whole(pY, Rows, pU, pV, Blocks, pOut);
    const int Done = Blocks * Plan.BlockPixels;
    if (Done == N)
        return;
    const int Rest = N - Done, RestChroma = (Rest + Shift) >> Shift, ChromaBytes = ChromaBytesOf(Samples);
    const uint8_t *pRestY[2];
    const uint8_t *pRestU = pU + ChromaBytes * (Done >> Shift), *pRestV = pV + ChromaBytes * (Done >> Shift);
    uint8_t *pRestOut[2];
    for (int r = 0; r < Rows; ++r) {
        pRestY[r] = pY[r] + LumaBytesOf(Samples) * Done;
        pRestOut[r] = pOut[r] + 3 * Done;
    }
    uint8_t PlaneY[2][PartialBlock::MaxPixels], PlaneU[PartialBlock::MaxPixels], PlaneV[PartialBlock::MaxPixels];
    if (IsWords(Samples)) {
        const WordForm Words = WordFormOf(Samples);
        for (int r = 0; r < Rows; ++r) {
            Unpack.NarrowWords(pRestY[r], Rest, Words, PlaneY[r]);
            pRestY[r] = PlaneY[r];
        }
        Unpack.NarrowWords(pRestU, RestChroma, Words, PlaneU);
        Unpack.NarrowWords(pRestV, RestChroma, Words, PlaneV);
        pRestU = PlaneU;
        pRestV = PlaneV;
    } else if (IsPacked(Samples)) {
        // Each plane from its own groups, as a switched-off one points to its constant's.
        const bool YFirst = Samples == RowSamples::PackedYUYV;
        uint8_t Unused[2][PartialBlock::MaxPixels];
        GatherPackedRow(Unpack, pRestY[0], RestChroma, Rest, YFirst, PlaneY[0], Unused[0], Unused[1]);
        GatherPackedRow(Unpack, pRestU, RestChroma, Rest, YFirst, Unused[0], PlaneU, Unused[1]);
        GatherPackedRow(Unpack, pRestV, RestChroma, Rest, YFirst, Unused[0], Unused[1], PlaneV);
        pRestY[0] = PlaneY[0];
        pRestU = PlaneU;
        pRestV = PlaneV;
    }
    PartialBlock Part(pRestY, Rows, pRestU, pRestV, Rest, Shift);
    Plan.Ends(Part.RowsY, Rows, Part.U, Part.V, 1, Part.RowsOut);
    Part.CopyOut(pRestOut, Rows, Rest);
}

// Converts the rows, of the plan's samples and chroma positions, into 3 * Width * Height
// bytes, bottom row first, so a block of a picture's rows goes to
// pRGB + 3 * Width * (picture height - first row - block height).
void ConvertRows(const ClassicPlan &Plan, const PlanarRows &In, PlaneMask Mask, unsigned char *pRGB)
{
    const int W = In.Width, H = In.Height, C = In.ChromaSamples;
    const int Shift = Plan.Subsampling == YUV444 ? 0 : 1;
    // The two rows of a 4:2:0 pair share their chroma, and so its arithmetic.
    const int RowsPerChromaRow = Plan.Subsampling == YUV420 ? 2 : 1;
    const RowSamples Samples = Plan.Samples;
    const int LumaBytes = LumaBytesOf(Samples);
    // Packed rows of odd width carry one luma sample more than they show.
    const size_t LumaRowBytes = IsPacked(Samples) ? 4 * size_t(In.ChromaStride) : size_t(LumaBytes) * W;
    const bool Staged = Plan.Staged;
    uint8_t SpareU[2 * SegmentPixels], SpareV[2 * SegmentPixels];
    StagingRows<SegmentPixels> Staging;
    for (int Row = 0; Row < H; Row += RowsPerChromaRow) {
        const int Rows = H - Row < RowsPerChromaRow ? H - Row : RowsPerChromaRow;
        const int RowStart = (Row / RowsPerChromaRow) * In.ChromaStride;
        for (int Col = 0; Col < W; Col += SegmentPixels) {
            const int N = W - Col < SegmentPixels ? W - Col : SegmentPixels;
            const int First = RowStart + (Col >> Shift);
            const int Count = (N + Shift) >> Shift;
            const uint8_t *pRowsY[2];
            uint8_t *pRowsTo[2], *pRowsOut[2];
            for (int r = 0; r < Rows; ++r) {
                pRowsY[r] = Mask.Y ? In.Y + LumaRowBytes * (Row + r) + LumaBytes * size_t(Col) : MaskedLuma.Of(Samples);
                pRowsTo[r] = pRGB + 3 * (size_t(H - 1 - (Row + r)) * W + Col);
                pRowsOut[r] = Staged ? Staging.For(r, pRowsTo[r]) : pRowsTo[r];
            }
            ConvertSegment(Plan, Shift, pRowsY, Rows, ChromaSegment(In.U, Mask.U, First, Count, C, Samples, SpareU),
                           ChromaSegment(In.V, Mask.V, First, Count, C, Samples, SpareV), N, pRowsOut);
            if (Staged)
                for (int r = 0; r < Rows; ++r)
                    StreamCopy(Plan.Table->StreamLines, pRowsTo[r], pRowsOut[r], 3 * size_t(N));
        }
    }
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

// The rows of the whole frame whose planes, or packed rows, lie at pY, pU and pV.
PlanarRows PlanesOf(const FrameLayout &L, const unsigned char *pY, const unsigned char *pU, const unsigned char *pV)
{
    PlanarRows Rows = RowsOf(L, L.Height, L.ChromaSamples);
    Rows.Y = pY;
    Rows.U = pU;
    Rows.V = pV;
    return Rows;
}

// The rows of the whole frame as they stand in a planar or luma-only layout, of bytes or
// words, or in a packed one.
PlanarRows WholeFrame(const FrameLayout &L, const unsigned char *pFrame, RowSamples Samples)
{
    if (IsPacked(Samples))
        return PlanesOf(L, pFrame, pFrame, pFrame);
    if (L.ChromaSamples == 0)
        return PlanesOf(L, pFrame, nullptr, nullptr);
    const LayoutSamples S(L, pFrame);
    return PlanesOf(L, pFrame, S.ChromaRow(1, 0), S.ChromaRow(2, 0));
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
PlanarRows UnpackBlock(const UnpackKernels &Unpack, const FrameLayout &L, const LayoutInfo &Info,
                       const unsigned char *pFrame, const RowBlock &B, Scratch &S)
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
    case Arrangement::PairsVU:
        // Pairs of words stay words, which the kernel reads with the luma's.
        SplitChromaPairs(Unpack, L, pFrame, B.ChromaFirst, B.ChromaCount, S.U, S.V);
        Rows.Y = pFrame + size_t(Info.SampleBytes()) * Luma;
        break;
    default: {
        const int Groups = L.ChromaStride;
        for (int r = 0; r < B.Count; ++r)
            GatherPackedRow(Unpack, pFrame + 4 * size_t(Groups) * (B.First + r), Groups, W,
                            Info.Samples == Arrangement::PackedYUYV, S.Y + r * W, S.U + r * Groups, S.V + r * Groups);
        Rows.Y = S.Y;
        break;
    }
    }
    return Rows;
}

// The chroma of row y of 8-bit 4:1:1 at the conversion's 4:2:2 positions: each sample twice.
void RepeatedChroma(const UnpackKernels &Unpack, const FrameLayout &L, const unsigned char *pFrame, int y, int Count,
                    uint8_t *pU, uint8_t *pV)
{
    const LayoutSamples S(L, pFrame);
    Unpack.RepeatSamples(S.ChromaRow(1, y), Count, pU);
    Unpack.RepeatSamples(S.ChromaRow(2, y), Count, pV);
}

// The block's rows of a later layout, narrowed to 8 bits, in S's planes at the conversion's
// chroma positions; 8-bit planar luma (4:1:1) is read where it stands.
PlanarRows LaterBlock(const KernelTable &Table, const FrameLayout &L, const LayoutInfo &Info,
                      const unsigned char *pFrame, const RowBlock &B, Scratch &S)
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
            LaterRow(L, pFrame, B.First + r, 0, W, Table.V210Row, S.Y + size_t(r) * W,
                     ChromaRow ? S.U + Chroma : nullptr, S.V + Chroma);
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

// A block of rows at a time, unpacked into the scratch first.
void ConvertBlocks(const ClassicPlan &Plan, const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask,
                   unsigned char *pRGB)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    Scratch S;
    // An even number of rows, so that 4:2:0 row pairs never straddle two blocks.
    const int BlockRows = std::max(2, (ScratchLumaSamples / L.Width) & ~1);
    for (int First = 0; First < L.Height; First += BlockRows) {
        const int Count = std::min(BlockRows, L.Height - First);
        const PlanarRows Block = Plan.Source == RowSource::LaterRows
                                     ? LaterBlock(*Plan.Table, L, Info, pFrame, RowBlock{First, Count}, S)
                                     : UnpackBlock(Plan.Table->Unpack, L, Info, pFrame, BlockOf(L, First, Count), S);
        ConvertRows(Plan, Block, Mask, pRGB + 3 * size_t(L.Width) * (L.Height - First - Count));
    }
}

// 8-bit 4:4:0 as 4:4:4 pairs of rows that read one row of chroma, where the rows stand.
void ConvertRowPairs(const ClassicPlan &Plan, const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask,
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
        ConvertRows(Plan, Rows, Mask, pRGB + 3 * size_t(L.Width) * (L.Height - First - Rows.Height));
    }
}

} // namespace

void ConvertClassicFrame(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, unsigned char *pRGB)
{
    const ClassicPlan Plan = PlanFor(L, Kernels());
    switch (Plan.Source) {
    case RowSource::AsStored:
        ConvertRows(Plan, WholeFrame(L, pFrame, Plan.Samples), Mask, pRGB);
        break;
    case RowSource::RowPairs:
        ConvertRowPairs(Plan, L, pFrame, Mask, pRGB);
        break;
    case RowSource::Unpacked:
    case RowSource::LaterRows:
        ConvertBlocks(Plan, L, pFrame, Mask, pRGB);
        break;
    }
    if (Plan.Streamed)
        FinishStreamedRows();
}

void ConvertClassicPlanes(const FrameLayout &L, const unsigned char *pY, const unsigned char *pU,
                          const unsigned char *pV, PlaneMask Mask, unsigned char *pRGB)
{
    const ClassicPlan Plan = PlanFor(L, Kernels());
    ConvertRows(Plan, PlanesOf(L, pY, pU, pV), Mask, pRGB);
    if (Plan.Streamed)
        FinishStreamedRows();
}
