// The x86-64 levels' tables: each copies the one below it and puts in the forms it has.
#include "kernels/x86/x86kernels.h"

namespace x86kernels {

namespace {

// The table of Level as the one below it, under its own name.
KernelTable &FromBelow(KernelTable (&Levels)[CpuLevelCount], CpuLevel Level, const char *Name)
{
    KernelTable &T = Levels[int(Level)];
    T = Levels[int(Level) - 1];
    T.Name = Name;
    T.Level = Level;
    return T;
}

} // namespace

void ClimbLevels(KernelTable (&Levels)[CpuLevelCount])
{
    // The baseline has SSE2, whose non-temporal stores every x86-64 CPU has.
    KernelTable &Baseline = Levels[int(CpuLevel::Portable)];
    Baseline.StreamLines = StreamLinesSSE2;

    KernelTable &SSE41 = FromBelow(Levels, CpuLevel::SSE41, "sse4.1");
    SSE41.Classic = SSE41Kernel;
    SSE41.StandardRow = StandardRowSSE41;

    KernelTable &AVX2 = FromBelow(Levels, CpuLevel::AVX2, "avx2");
    AVX2.Classic = AVX2Kernel;
    AVX2.StandardRow = StandardRowAVX2;
    AVX2.Unpack = {NarrowWordsAVX2, SplitPairsAVX2, SplitWordPairsAVX2, RepeatSamplesAVX2, GatherPackedGroupsAVX2};
    AVX2.V210Row = V210RowAVX2;
    AVX2.RGB.Packed = PackedRGBRowAVX2;
    AVX2.RGB.Planar = PlanarRGBRowAVX2;
    AVX2.Compare = {CompareBytesAVX2, CompareWordsAVX2, BlockRowSumsBytesAVX2, BlockRowSumsWordsAVX2,
                    WindowRowSSIMAVX2};
    AVX2.DifferenceBytes = DifferenceBytesAVX2;

    KernelTable &AVX512 = FromBelow(Levels, CpuLevel::AVX512, "avx512");
    AVX512.Classic = AVX512Kernel;
    AVX512.StandardRow = StandardRowAVX512;
    AVX512.Unpack = {NarrowWordsAVX512, SplitPairsAVX512, SplitWordPairsAVX512, RepeatSamplesAVX512,
                     GatherPackedGroupsAVX512};
    AVX512.V210Row = V210RowAVX512;
    AVX512.RGB = {PackedRGBRowAVX512, PlanarRGBRowAVX512, StreamedPackedRGBRowAVX512, StreamedPlanarRGBRowAVX512};
    AVX512.StreamLines = StreamLinesAVX512;
}

} // namespace x86kernels
