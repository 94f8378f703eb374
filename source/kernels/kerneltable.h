#pragma once

// Every loop of the conversion and the comparison that has forms for several instruction
// sets, as one table per CPU level, filled once: the plain forms first (kerneltable.cpp),
// then on x86-64 each level copies the one below and puts in what it has
// (x86/kerneltable_x86.cpp). Each entry gives exactly its plain form's bytes; a null one
// is a form the level does not have, which the composer knows from the table before it
// starts a frame.

#include "kernels/cpulevel.h"
#include "kernels/framecompare_kernels.h"
#include "kernels/rgbrows_kernels.h"
#include "kernels/standardrow.h"
#include "kernels/yuvconvert_kernels.h"
#include "layout/wordsamples.h"

#include <cstddef>
#include <cstdint>

// The steps that turn the samples of the deeper, semi-planar and packed layouts into the
// 8-bit planes the classic kernels read; each works on a run of samples in memory.
struct UnpackKernels {
    // Count 16-bit words of the form as 8-bit samples (NarrowWord).
    void (*NarrowWords)(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut);
    // Count interleaved pairs of bytes, or of 16-bit words, into their first and second components.
    void (*SplitPairs)(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);
    void (*SplitWordPairs)(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);
    // Count samples at twice the rate of those from p: sample k is p[k / 2].
    void (*RepeatSamples)(const uint8_t *p, int Count, uint8_t *pOut);
    // Groups packed groups of four bytes, Y0 U Y1 V (YFirst) or U Y0 V Y1, into 2 * Groups
    // luma samples and Groups of each chroma component.
    void (*GatherPackedGroups)(const uint8_t *pGroups, int Groups, bool YFirst, uint8_t *pY, uint8_t *pU,
                               uint8_t *pV);
};

// The first W pixels of the v210 row at pRow narrowed as Narrowing does: W luma samples
// into pY and, where pU is not null, the (W + 1) / 2 chroma pairs' U and V into pU and pV.
// Reads no further than the end of the 128 bytes that hold the last pixel, which the row's
// padding keeps inside it; writes nothing past those samples.
using V210RowNarrower = void (*)(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV);

// A row of an RGB layout as W triples of R, G, B, each channel ANDed with its Keep byte:
// packed pixels of Order.PixelBytes (3 or 4) bytes, or planes of 8-bit samples or of
// 10-bit values in little-endian words (narrowed as NarrowTenBit says). The streamed forms
// write the cache lines the row covers whole with non-temporal stores (a fence must
// follow); null where the level streams by staging (StreamCopy).
struct RGBRowKernels {
    using PackedRow = void (*)(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut);
    using PlanarRow = void (*)(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut);
    PackedRow Packed;
    PlanarRow Planar;
    PackedRow StreamedPacked;
    PlanarRow StreamedPlanar;
};

// The comparison's loops, as framecompare_plain.h defines them.
struct CompareKernels {
    comparekernels::RunTotals (*Bytes)(const uint8_t *A, const uint8_t *B, int Count);
    comparekernels::RunTotals (*Words)(const uint16_t *A, const uint16_t *B, int Count);
    bool (*BlockRowSumsBytes)(const uint8_t *A, const uint8_t *B, int64_t Stride, int Blocks,
                              int32_t *const Sums[4]);
    bool (*BlockRowSumsWords)(const uint16_t *A, const uint16_t *B, int64_t Stride, int Blocks,
                              int32_t *const Sums[4]);
    void (*WindowRowSSIM)(const int32_t *const Above[4], const int32_t *const Below[4], int Windows, double C1,
                          double C2, double *Out);
};

// pOut[i] = 128 + min(127, Gain * |pA[i] - pB[i]|), for a Gain from 1 to 256.
using ByteDifference = void (*)(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain);

// Lines whole 64-byte cache lines from pFrom to pTo (aligned to a line), written around
// the caches where the CPU can; StreamCopy does the bytes around them.
using LineCopier = void (*)(uint8_t *pTo, const uint8_t *pFrom, size_t Lines);

struct KernelTable {
    // The level's name as the tests and benchmarks choose it (UseConversionKernel).
    const char *Name;
    CpuLevel Level;
    yuvkernels::Kernel Classic;
    StandardRowConverter StandardRow;
    UnpackKernels Unpack;
    V210RowNarrower V210Row;
    RGBRowKernels RGB;
    CompareKernels Compare;
    ByteDifference DifferenceBytes;
    LineCopier StreamLines;
};

constexpr int CpuLevelCount = int(CpuLevel::AVX512) + 1;

// The table of the CPU level in use.
const KernelTable &Kernels();

// The plain forms alone, which define what every entry gives.
const KernelTable &PlainKernels();

// The table of a level this CPU runs (at most DetectedCpuLevel()): for the list of kernels
// tests and benchmarks choose from, and for the tests that hold every level to the plain one.
const KernelTable &KernelsOf(CpuLevel Level);
