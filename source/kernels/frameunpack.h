#pragma once

#include "kernels/kerneltable.h"
#include "layout/yuvlayout.h"

#include <cstdint>

// What the unpacking of the deeper, semi-planar and packed layouts adds to the table's
// steps (KernelTable::Unpack).

// One row of Groups groups of four bytes, each two luma samples and one of each chroma
// component, into W luma samples (W is 2 * Groups or one less) and Groups of each chroma,
// the whole groups through Unpack's gather. YFirst: Y0 U Y1 V; otherwise U Y0 V Y1.
void GatherPackedRow(const UnpackKernels &Unpack, const uint8_t *pGroups, int Groups, int W, bool YFirst,
                     uint8_t *pY, uint8_t *pU, uint8_t *pV);

// Count chroma pairs of a semi-planar frame from pair First, of bytes or of words, split
// through Unpack into the U samples (pU) and the V samples (pV), each taken from the place in
// the pair that the layout's components give it.
void SplitChromaPairs(const UnpackKernels &Unpack, const FrameLayout &L, const unsigned char *pFrame, int First,
                      int Count, uint8_t *pU, uint8_t *pV);

// Count samples of SampleBytes each from index First of a plane of C samples: the plane
// itself where they all lie inside it, otherwise a copy in Spare with the positions past the
// plane taken from pNeutral (a run of at least Count neutral samples).
const uint8_t *SamplesWithinPlane(const uint8_t *pPlane, int SampleBytes, int First, int Count, int C,
                                  const uint8_t *pNeutral, uint8_t *Spare);
