#include "figures/framefigures.h"

#include "compare/framecompare.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Samples that lie next to each other, as bytes or as little-endian words in place.
template <typename T>
struct Adjacent {
    const T *First;
    int operator[](int64_t i) const { return First[i]; }
};

// Samples spaced by their layout, read one by one.
struct Spaced {
    const PlaneSamples &P;
    int operator[](int64_t i) const { return P.At(i); }
};

// Samples [0, Count) in blocks small enough for 32-bit sums of 16-bit samples, which the
// vectoriser keeps in its lanes; with the previous frame's samples when WithPrevious.
template <bool WithPrevious, typename Samples>
void Measure(Samples Now, Samples Before, int64_t Count, PlaneFigures &F)
{
    constexpr int64_t Block = 4096;
    int Lo = F.Min, Hi = F.Max;
    for (int64_t Start = 0; Start < Count; Start += Block) {
        const int64_t End = std::min(Start + Block, Count);
        uint32_t Sum = 0, Moved = 0;
        for (int64_t i = Start; i < End; ++i) {
            const int v = Now[i];
            Lo = std::min(Lo, v);
            Hi = std::max(Hi, v);
            Sum += uint32_t(v);
            if constexpr (WithPrevious)
                Moved += uint32_t(std::abs(v - Before[i]));
        }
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
    // Every sample is at least 0 and at most 65535: these give way to the first.
    F.Min = 65535;
    F.Max = 0;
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
