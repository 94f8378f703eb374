#include "convert/yuvconvert.h"

#include "kernels/frameunpack.h"
#include "kernels/kerneltable.h"
#include "kernels/yuvconvert_kernels.h"
#include "kernels/yuvconvert_stream.h"

#include <cstring>

using namespace yuvkernels;

namespace {

// Rows are converted in segments of at most this many pixels, so that a switched-off
// plane and a row's chroma that runs past the plane can stand in as fixed-size rows.
// Even, so that no chroma pair straddles two segments.
constexpr int SegmentPixels = 2048;

// A picture larger than this does not stay in the caches until it is shown, and ordinary
// stores would read each of its lines from memory before filling it: where the kernel
// streams its own stores for the layout it does so, otherwise each segment is converted
// into a staging buffer that stays in the first-level cache and streamed out from there. Smaller pictures
// are written in place, where the view's copy finds them.
constexpr size_t StreamedPictureBytes = size_t(16) << 20;

bool IsPacked(RowSamples Form)
{
    return Form == RowSamples::PackedYUYV || Form == RowSamples::PackedUYVY;
}

// The memory one luma and one chroma sample take.
int LumaBytesOf(RowSamples Form)
{
    return Form == RowSamples::Bytes ? 1 : 2;
}

int ChromaBytesOf(RowSamples Form)
{
    return IsPacked(Form) ? 4 : LumaBytesOf(Form);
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
const uint8_t *ChromaSegment(const uint8_t *pPlane, bool Enabled, int First, int Count, int C, RowSamples Form,
                             uint8_t *Spare)
{
    const uint8_t *pNeutral = NeutralChroma.Of(Form);
    return Enabled ? SamplesWithinPlane(pPlane, ChromaBytesOf(Form), First, Count, C, pNeutral, Spare) : pNeutral;
}

// One segment of one or two rows that share their chroma: whole blocks through Whole, then
// the rest through a padded copy of its 8-bit samples (words narrowed and packed ones
// gathered on the way) and Convert, which reads 8-bit samples and stores in place.
// (Starting with a partial block to align the wide stores would cost more than the
// unaligned stores do.)
void ConvertSegment(const UnpackKernels &Unpack, int BlockPixels, BlockConverter Whole, BlockConverter Convert, int Shift, RowSamples Form,
                    const uint8_t *const *pY, int Rows, const uint8_t *pU, const uint8_t *pV, int N,
                    uint8_t *const *pOut)
{
    const int Blocks = N / BlockPixels;
    if (Blocks > 0)
        Whole(pY, Rows, pU, pV, Blocks, pOut);
    const int Done = Blocks * BlockPixels;
    if (Done == N)
        return;
    const int Rest = N - Done, RestChroma = (Rest + Shift) >> Shift, ChromaBytes = ChromaBytesOf(Form);
    const uint8_t *pRestY[2];
    const uint8_t *pRestU = pU + ChromaBytes * (Done >> Shift), *pRestV = pV + ChromaBytes * (Done >> Shift);
    uint8_t *pRestOut[2];
    for (int r = 0; r < Rows; ++r) {
        pRestY[r] = pY[r] + LumaBytesOf(Form) * Done;
        pRestOut[r] = pOut[r] + 3 * Done;
    }
    uint8_t PlaneY[2][PartialBlock::MaxPixels], PlaneU[PartialBlock::MaxPixels], PlaneV[PartialBlock::MaxPixels];
    if (IsWords(Form)) {
        const WordForm Words = WordFormOf(Form);
        for (int r = 0; r < Rows; ++r) {
            Unpack.NarrowWords(pRestY[r], Rest, Words, PlaneY[r]);
            pRestY[r] = PlaneY[r];
        }
        Unpack.NarrowWords(pRestU, RestChroma, Words, PlaneU);
        Unpack.NarrowWords(pRestV, RestChroma, Words, PlaneV);
        pRestU = PlaneU;
        pRestV = PlaneV;
    } else if (IsPacked(Form)) {
        // Each plane from its own groups, as a switched-off one points to its constant's.
        const bool YFirst = Form == RowSamples::PackedYUYV;
        uint8_t Unused[2][PartialBlock::MaxPixels];
        GatherPackedRow(Unpack, pRestY[0], RestChroma, Rest, YFirst, PlaneY[0], Unused[0], Unused[1]);
        GatherPackedRow(Unpack, pRestU, RestChroma, Rest, YFirst, Unused[0], PlaneU, Unused[1]);
        GatherPackedRow(Unpack, pRestV, RestChroma, Rest, YFirst, Unused[0], Unused[1], PlaneV);
        pRestY[0] = PlaneY[0];
        pRestU = PlaneU;
        pRestV = PlaneV;
    }
    PartialBlock Part(pRestY, Rows, pRestU, pRestV, Rest, Shift);
    Convert(Part.RowsY, Rows, Part.U, Part.V, 1, Part.RowsOut);
    Part.CopyOut(pRestOut, Rows, Rest);
}

// Of a kind of samples' four forms, the one for this chroma and these stores.
BlockConverter FormFor(int Shift, bool Streamed, const BlockForms &Forms)
{
    return Shift ? (Streamed ? Forms.StreamedHalfChroma : Forms.HalfChroma)
                 : (Streamed ? Forms.StreamedFullChroma : Forms.FullChroma);
}

// The kernel's form for whole blocks of such samples, in place or streamed; null where it
// has none.
BlockConverter WholeBlocks(const Kernel &K, RowSamples Form, int Shift, bool Streamed)
{
    switch (Form) {
    case RowSamples::PackedYUYV:
        return Streamed ? K.StreamedPackedYUYV : K.PackedYUYV;
    case RowSamples::PackedUYVY:
        return Streamed ? K.StreamedPackedUYVY : K.PackedUYVY;
    case RowSamples::Bytes:
        return FormFor(Shift, Streamed, {K.FullChroma, K.HalfChroma, K.StreamedFullChroma, K.StreamedHalfChroma});
    default:
        return FormFor(Shift, Streamed, K.Words[int(WordFormOf(Form))]);
    }
}

} // namespace

bool StreamsRGBFrame(int W, int H)
{
    return 3 * size_t(W) * size_t(H) > StreamedPictureBytes;
}

void FinishStreamedRows()
{
    StreamFence();
}

void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB)
{
    const FrameLayout Layout = MakeFrameLayout(W, H, Format == YUV422 || Format == YUV444 ? Format : YUV420);
    PlanarRows Rows;
    Rows.Y = pY;
    Rows.U = pU;
    Rows.V = pV;
    Rows.Width = W;
    Rows.Height = H;
    Rows.ChromaStride = Layout.ChromaStride;
    Rows.ChromaSamples = Layout.ChromaSamples;
    const bool Streamed = StreamsRGBFrame(W, H);
    ConvertPlanarRows(PlanClassicRows(Kernels(), RowSamples::Bytes, Layout.Subsampling, Streamed), Rows, Mask, pRGB);
    if (Streamed)
        FinishStreamedRows();
}

bool KernelReadsRows(const Kernel &K, RowSamples Samples)
{
    return WholeBlocks(K, Samples, 0, false) && WholeBlocks(K, Samples, 1, false);
}

ClassicRowsPlan PlanClassicRows(const KernelTable &Table, RowSamples Samples, int Subsampling, bool Streamed)
{
    const Kernel &K = Table.Classic;
    const int Shift = Subsampling == YUV444 ? 0 : 1;
    const BlockConverter StreamedBlocks = Streamed ? WholeBlocks(K, Samples, Shift, true) : nullptr;
    ClassicRowsPlan Plan;
    Plan.Samples = Samples;
    Plan.Subsampling = Subsampling;
    Plan.BlockPixels = K.BlockPixels;
    Plan.Whole = StreamedBlocks ? StreamedBlocks : WholeBlocks(K, Samples, Shift, false);
    // Segment ends go through the 8-bit form in place whatever the samples.
    Plan.Ends = Shift ? K.HalfChroma : K.FullChroma;
    Plan.Staged = Streamed && !StreamedBlocks;
    Plan.Unpack = &Table.Unpack;
    Plan.StreamLines = Table.StreamLines;
    return Plan;
}

void ConvertPlanarRows(const ClassicRowsPlan &Plan, const PlanarRows &In, PlaneMask Mask, unsigned char *pRGB)
{
    const int W = In.Width, H = In.Height, C = In.ChromaSamples;
    const int Shift = Plan.Subsampling == YUV444 ? 0 : 1;
    // The two rows of a 4:2:0 pair share their chroma, and so its arithmetic.
    const int RowsPerChromaRow = Plan.Subsampling == YUV420 ? 2 : 1;
    const RowSamples Form = Plan.Samples;
    const int LumaBytes = LumaBytesOf(Form);
    // Packed rows of odd width carry one luma sample more than they show.
    const size_t LumaRowBytes = IsPacked(Form) ? 4 * size_t(In.ChromaStride) : size_t(LumaBytes) * W;
    const bool Staged = Plan.Staged;
    uint8_t SpareU[2 * SegmentPixels], SpareV[2 * SegmentPixels];
    alignas(CacheLineBytes) uint8_t Staging[2][3 * SegmentPixels + CacheLineBytes];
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
                pRowsY[r] = Mask.Y ? In.Y + LumaRowBytes * (Row + r) + LumaBytes * size_t(Col) : MaskedLuma.Of(Form);
                pRowsTo[r] = pRGB + 3 * (size_t(H - 1 - (Row + r)) * W + Col);
                // Staged at the destination's offset within a line, so the copy's loads align.
                pRowsOut[r] = Staged ? Staging[r] + reinterpret_cast<uintptr_t>(pRowsTo[r]) % CacheLineBytes
                                     : pRowsTo[r];
            }
            ConvertSegment(*Plan.Unpack, Plan.BlockPixels, Plan.Whole, Plan.Ends, Shift, Form, pRowsY, Rows,
                           ChromaSegment(In.U, Mask.U, First, Count, C, Form, SpareU),
                           ChromaSegment(In.V, Mask.V, First, Count, C, Form, SpareV), N, pRowsOut);
            if (Staged)
                for (int r = 0; r < Rows; ++r)
                    StreamCopy(Plan.StreamLines, pRowsTo[r], pRowsOut[r], 3 * size_t(N));
        }
    }
}

std::vector<std::string> SupportedConversionKernels()
{
    std::vector<std::string> Names;
    for (int Level = int(DetectedCpuLevel()); Level >= 0; --Level)
        Names.push_back(KernelsOf(CpuLevel(Level)).Name);
    return Names;
}

bool UseConversionKernel(const std::string &Name)
{
    if (Name.empty())
        return UseCpuLevel(DetectedCpuLevel());
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level)
        if (Name == KernelsOf(CpuLevel(Level)).Name)
            return UseCpuLevel(CpuLevel(Level));
    return false;
}

std::string ConversionKernelInUse()
{
    return Kernels().Name;
}
