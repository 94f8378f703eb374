#pragma once

// The vector forms of the x86-64 levels, which kerneltable_x86.cpp puts in the levels'
// tables (kerneltable.h says what each entry does); call them only through the table.

#include "kernels/kerneltable.h"
#include "layout/wordsamples.h"

#include <cstddef>
#include <cstdint>

namespace x86kernels {

// Given every level's table filled with the plain forms, puts in each level's own, from the
// baseline of x86-64 up: each level starts from the one below it (kerneltable_x86.cpp).
void ClimbLevels(KernelTable (&Levels)[CpuLevelCount]);

// The baseline's (SSE2) streamed lines.
void StreamLinesSSE2(uint8_t *pTo, const uint8_t *pFrom, size_t Lines);

// SSE4.1.
extern const yuvkernels::Kernel SSE41Kernel;
void StandardRowSSE41(const StandardColours &C, const StandardRows &Rows);

// AVX2.
extern const yuvkernels::Kernel AVX2Kernel;
void StandardRowAVX2(const StandardColours &C, const StandardRows &Rows);
void NarrowWordsAVX2(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut);
void SplitPairsAVX2(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);
void SplitWordPairsAVX2(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);
void RepeatSamplesAVX2(const uint8_t *p, int Count, uint8_t *pOut);
void GatherPackedGroupsAVX2(const uint8_t *pGroups, int Groups, bool YFirst, uint8_t *pY, uint8_t *pU, uint8_t *pV);
void V210RowAVX2(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV);
void PackedRGBRowAVX2(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut);
void PlanarRGBRowAVX2(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut);
comparekernels::RunTotals CompareBytesAVX2(const uint8_t *A, const uint8_t *B, int Count);
comparekernels::RunTotals CompareWordsAVX2(const uint16_t *A, const uint16_t *B, int Count);
bool BlockRowSumsBytesAVX2(const uint8_t *A, const uint8_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4]);
bool BlockRowSumsWordsAVX2(const uint16_t *A, const uint16_t *B, int64_t Stride, int Blocks, int32_t *const Sums[4]);
void WindowRowSSIMAVX2(const int32_t *const Above[4], const int32_t *const Below[4], int Windows, double C1, double C2,
                       double *Out);
void DifferenceBytesAVX2(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain);

// AVX-512 (F, BW, VL, VBMI).
extern const yuvkernels::Kernel AVX512Kernel;
void StandardRowAVX512(const StandardColours &C, const StandardRows &Rows);
void NarrowWordsAVX512(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut);
void SplitPairsAVX512(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);
void SplitWordPairsAVX512(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);
void RepeatSamplesAVX512(const uint8_t *p, int Count, uint8_t *pOut);
void GatherPackedGroupsAVX512(const uint8_t *pGroups, int Groups, bool YFirst, uint8_t *pY, uint8_t *pU,
                              uint8_t *pV);
void V210RowAVX512(const unsigned char *pRow, int W, uint8_t *pY, uint8_t *pU, uint8_t *pV);
void PackedRGBRowAVX512(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut);
void PlanarRGBRowAVX512(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut);
void StreamedPackedRGBRowAVX512(const uint8_t *pRow, int W, ChannelOrder Order, ChannelKeep Keep, uint8_t *pOut);
void StreamedPlanarRGBRowAVX512(RGBPlaneRows Rows, bool TenBit, int W, ChannelKeep Keep, uint8_t *pOut);
void StreamLinesAVX512(uint8_t *pTo, const uint8_t *pFrom, size_t Lines);

} // namespace x86kernels
