// The plain unpacking loops as the vectoriser builds them for AVX2.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"
#include "kernels/yuvconvert_kernels.h"
#include "layout/yuvlayout.h"

#include <cstdint>

// Pushed before the include below, so that the plain loops' own bodies are compiled for AVX2;
// included above it, they would keep the file's ordinary target.
KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

#include "kernels/frameunpack_plain.h"

namespace x86kernels {

void NarrowWordsAVX2(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut)
{
    // Arguments pass through unchanged, here and in the wrappers below, so results and leftover
    // samples follow the plain loop.
    NarrowWordsPlain(pWords, Count, Form, pOut);
}

void SplitPairsAVX2(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    SplitPairsPlain(pPairs, Count, pFirst, pSecond);
}

void SplitWordPairsAVX2(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    SplitWordPairsPlain(pPairs, Count, pFirst, pSecond);
}

void RepeatSamplesAVX2(const uint8_t *p, int Count, uint8_t *pOut)
{
    RepeatSamplesPlain(p, Count, pOut);
}

void GatherPackedGroupsAVX2(const uint8_t *pGroups, int Groups, bool YFirst, uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    GatherPackedGroupsPlain(pGroups, Groups, YFirst, pY, pU, pV);
}

} // namespace x86kernels

// Popped after the last wrapper, so that loops and wrappers share one target.
KERNEL_TARGET_POP
