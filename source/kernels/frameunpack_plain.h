// The plain loops of the unpacking steps, which define what each step produces. Included
// by kerneltable.cpp for the baseline instruction set and by x86/frameunpack_avx2.cpp inside
// its AVX2 region, so each gets its own copy (an unnamed namespace) built for its vectors.
#include "layout/wordsamples.h"
#include "layout/yuvlayout.h"

#include <cstdint>
#include <cstring>

namespace {

// Where each sample of a packed group of four bytes lies.
struct PackedOrder {
    int Y0, U, Y1, V;
};

inline PackedOrder OrderOf(bool YFirst)
{
    return YFirst ? PackedOrder{0, 1, 2, 3} : PackedOrder{1, 0, 3, 2};
}

template <WordForm F>
inline void NarrowWordsOfForm(const uint8_t *pWords, int Count, uint8_t *pOut)
{
    for (int i = 0; i < Count; ++i)
        pOut[i] = NarrowWord(F, static_cast<uint16_t>(pWords[2 * i] | pWords[2 * i + 1] << 8));
}

inline void NarrowWordsPlain(const uint8_t *pWords, int Count, WordForm Form, uint8_t *pOut)
{
    switch (Form) {
    case WordForm::LE10:
        return NarrowWordsOfForm<WordForm::LE10>(pWords, Count, pOut);
    case WordForm::LE12:
        return NarrowWordsOfForm<WordForm::LE12>(pWords, Count, pOut);
    case WordForm::LE14:
        return NarrowWordsOfForm<WordForm::LE14>(pWords, Count, pOut);
    case WordForm::LE16:
        return NarrowWordsOfForm<WordForm::LE16>(pWords, Count, pOut);
    case WordForm::BE10:
        return NarrowWordsOfForm<WordForm::BE10>(pWords, Count, pOut);
    }
}

inline void SplitPairsPlain(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    for (int i = 0; i < Count; ++i) {
        pFirst[i] = pPairs[2 * i];
        pSecond[i] = pPairs[2 * i + 1];
    }
}

inline void SplitWordPairsPlain(const uint8_t *pPairs, int Count, uint8_t *pFirst, uint8_t *pSecond)
{
    for (int i = 0; i < Count; ++i) {
        std::memcpy(pFirst + 2 * i, pPairs + 4 * i, 2);
        std::memcpy(pSecond + 2 * i, pPairs + 4 * i + 2, 2);
    }
}

inline void RepeatSamplesPlain(const uint8_t *p, int Count, uint8_t *pOut)
{
    for (int i = 0; i < Count / 2; ++i) {
        pOut[2 * i] = p[i];
        pOut[2 * i + 1] = p[i];
    }
    if (Count % 2)
        pOut[Count - 1] = p[Count / 2];
}

inline void GatherPackedGroupsPlain(const uint8_t *pGroups, int Groups, bool YFirst, uint8_t *pY, uint8_t *pU,
                                    uint8_t *pV)
{
    const PackedOrder O = OrderOf(YFirst);
    for (int g = 0; g < Groups; ++g) {
        pY[2 * g] = pGroups[4 * g + O.Y0];
        pY[2 * g + 1] = pGroups[4 * g + O.Y1];
        pU[g] = pGroups[4 * g + O.U];
        pV[g] = pGroups[4 * g + O.V];
    }
}

} // namespace
