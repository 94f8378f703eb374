#include "figures/framefigures.h"

#include "compare/framecompare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Samples that lie next to each other, as bytes or as little-endian words in place, read
// as their own type, so that the vectoriser keeps them in lanes of their width.
template <typename T>
struct Adjacent {
    const T *First;
    T operator[](int64_t i) const { return First[i]; }
};

// Samples spaced by their layout, read one by one.
struct Spaced {
    const PlaneSamples &P;
    int operator[](int64_t i) const { return P.At(i); }
};

// Samples [0, Count), 0 < Count, in blocks small enough for 32-bit sums of 16-bit samples
// and for the level-one cache, which each figure's loop reads in turn: one simple loop a
// figure is what the vectoriser turns into lanes (the bytes' distances into psadbw).
template <bool WithPrevious, typename Samples>
void Measure(Samples Now, Samples Before, int64_t Count, PlaneFigures &F)
{
    constexpr int64_t Block = 4096;
    auto Lo = Now[0], Hi = Now[0];
    for (int64_t Start = 0; Start < Count; Start += Block) {
        const int64_t End = std::min(Start + Block, Count);
        uint32_t Sum = 0, Moved = 0;
        for (int64_t i = Start; i < End; ++i) {
            Lo = std::min(Lo, Now[i]);
            Hi = std::max(Hi, Now[i]);
        }
        for (int64_t i = Start; i < End; ++i)
            Sum += uint32_t(Now[i]);
        if constexpr (WithPrevious)
            for (int64_t i = Start; i < End; ++i)
                Moved += uint32_t(std::abs(int(Now[i]) - int(Before[i])));
        F.Sum += Sum;
        F.AbsDifference += Moved;
    }
    F.Min = Lo;
    F.Max = Hi;
}

template <typename Samples>
void MeasureWith(Samples Now, Samples Before, bool WithPrevious, int64_t Count, PlaneFigures &F)
{
    if (WithPrevious)
        Measure<true>(Now, Before, Count, F);
    else
        Measure<false>(Now, Before, Count, F);
}

PlaneFigures FiguresOfPlane(const PlaneSamples &Now, const PlaneSamples *Before)
{
    PlaneFigures F;
    F.Count = Now.Count;
    F.HasPrevious = Before != nullptr;
    if (F.Count == 0)
        return F;
    const PlaneSamples &B = Before ? *Before : Now;
    if (Now.Plain(1))
        MeasureWith(Adjacent<uint8_t>{Now.First}, Adjacent<uint8_t>{B.First}, Before, F.Count, F);
    else if (Now.WordsInPlace() && B.WordsInPlace())
        MeasureWith(Adjacent<uint16_t>{reinterpret_cast<const uint16_t *>(Now.First)},
                    Adjacent<uint16_t>{reinterpret_cast<const uint16_t *>(B.First)}, Before, F.Count, F);
    else
        MeasureWith(Spaced{Now}, Spaced{B}, Before, F.Count, F);
    return F;
}

} // namespace

FrameFigures FiguresOf(const FrameLayout &Layout, const uint8_t *pFrame, const uint8_t *pPrevious)
{
    PlaneSamples Now[3], Before[3];
    FrameFigures Figures;
    Figures.Planes = FramePlanes(Layout, pFrame, Now);
    if (pPrevious)
        FramePlanes(Layout, pPrevious, Before);
    for (int p = 0; p < Figures.Planes; ++p)
        Figures.Plane[p] = FiguresOfPlane(Now[p], pPrevious ? &Before[p] : nullptr);
    return Figures;
}
