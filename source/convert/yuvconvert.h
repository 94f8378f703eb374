#pragma once

#include "kernels/kerneltable.h"
#include "kernels/planemask.h"
#include "layout/wordsamples.h"
#include "layout/yuvlayout.h"

#include <string>
#include <vector>


// Converts one frame into 3*W*H bytes of R, G, B, bottom row of the picture first.
// pY holds W*H samples, pU and pV ChromaPlaneSize(W, H, Format) samples each; a chroma
// position at or past that size (odd sizes in the subsampled layouts) reads as 128.
// Any format code other than YUV422 and YUV444 is taken as YUV420.
void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB);

// How the samples of PlanarRows stand in memory: 8-bit samples; 16-bit words of one of the
// word forms (wordsamples.h), each narrowed to 8 bits as it is read; or packed 4:2:2 rows of
// groups of four bytes, Y0 U Y1 V or U Y0 V Y1, where Y, U and V all point to the groups,
// chroma sample k is group k and a row is 4 * ChromaStride bytes (its luma Width samples,
// the last group's second one unused when Width is odd). Positions and counts are in
// samples, not bytes.
enum class RowSamples { Bytes, Words10, Words12, Words14, Words16, Words10BigEndian, PackedYUYV, PackedUYVY };

inline bool IsWords(RowSamples Samples)
{
    return Samples >= RowSamples::Words10 && Samples <= RowSamples::Words10BigEndian;
}

// For word samples only.
inline WordForm WordFormOf(RowSamples Samples)
{
    return static_cast<WordForm>(int(Samples) - int(RowSamples::Words10));
}

inline RowSamples WordRows(WordForm Form)
{
    return static_cast<RowSamples>(int(RowSamples::Words10) + int(Form));
}

// Rows of planes as the conversion reads them, of the samples their plan says: luma rows
// Width samples apart, chroma row k (one per row, or per pair of rows in 4:2:0) from sample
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

// Whether the RGB frame of a W x H picture is written around the caches; such a frame
// needs FinishStreamedRows once all its rows are converted.
bool StreamsRGBFrame(int W, int H);
void FinishStreamedRows();

// Whether the kernel reads rows of such samples itself; 8-bit samples every kernel reads,
// and other rows have to be turned into 8-bit planes first where it does not.
bool KernelReadsRows(const yuvkernels::Kernel &K, RowSamples Samples);

// How a frame's rows go through the table's classic kernel, chosen once for the frame from
// their samples (ones the kernel reads, KernelReadsRows), their subsampling and whether the
// picture is streamed (StreamsRGBFrame): the kernel's form for whole blocks, streamed where
// it has one, the 8-bit form in place for segment ends, and where no form streams, a staging
// that the table's line copy streams out.
struct ClassicRowsPlan {
    RowSamples Samples = RowSamples::Bytes;
    int Subsampling = YUV420; // YUV420, YUV422 or YUV444
    int BlockPixels = 0;
    yuvkernels::BlockConverter Whole = nullptr;
    yuvkernels::BlockConverter Ends = nullptr;
    bool Staged = false;
    const UnpackKernels *Unpack = nullptr;
    LineCopier StreamLines = nullptr;
};

ClassicRowsPlan PlanClassicRows(const KernelTable &Table, RowSamples Samples, int Subsampling, bool Streamed);

// Converts the rows, of the plan's samples and subsampling, into 3 * Width * Height bytes,
// bottom row first, so a block of a picture's rows goes to
// pRGB + 3 * Width * (picture height - first row - block height).
void ConvertPlanarRows(const ClassicRowsPlan &Plan, const PlanarRows &Rows, PlaneMask Mask, unsigned char *pRGB);

// The conversion runs on the fastest kernel this CPU supports; all give the same bytes.
// Tests and benchmarks list the kernels the CPU can run, fastest first, and may force
// one by name: that sets the CPU level in use (cpulevel.h) to the kernel's, so that every
// other entry of the kernel table runs as on a CPU of that level too.
// UseConversionKernel returns false, changing nothing, for a name not in that list; an
// empty name goes back to the automatic choice.
std::vector<std::string> SupportedConversionKernels();
bool UseConversionKernel(const std::string &Name);
std::string ConversionKernelInUse();
