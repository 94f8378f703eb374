#pragma once

#include "layout/wordsamples.h"

#include <cstdint>

// The steps that turn the samples of the deeper, semi-planar and packed layouts into the
// 8-bit planes the conversion reads. Each works on a run of samples in memory.

// Count 16-bit words of the form as 8-bit samples (NarrowWord).
void NarrowWordSamples(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut);

// Count interleaved pairs of 16-bit words into their first and second components.
void SplitWordPairs(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);

// Count interleaved pairs into their first and second components.
void SplitPairs(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond);

// Count samples each taken from the samples from p at half the rate: sample k is p[k / 2].
void RepeatSamples(const uint8_t *p, int Count, uint8_t *pOut);

// One row of Groups groups of four bytes, each two luma samples and one of each chroma
// component, into W luma samples (W is 2 * Groups or one less) and Groups of each chroma.
// YFirst: Y0 U Y1 V; otherwise U Y0 V Y1.
void GatherPackedRow(const uint8_t *pGroups, int Groups, int W, bool YFirst, uint8_t *pY, uint8_t *pU,
                     uint8_t *pV);

// Count samples of SampleBytes each from index First of a plane of C samples: the plane
// itself where they all lie inside it, otherwise a copy in Spare with the positions past the
// plane taken from pNeutral (a run of at least Count neutral samples).
const uint8_t *SamplesWithinPlane(const uint8_t *pPlane, int SampleBytes, int First, int Count, int C,
                                  const uint8_t *pNeutral, uint8_t *Spare);
