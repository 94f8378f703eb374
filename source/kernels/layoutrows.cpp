#include "kernels/layoutrows.h"

#include "layout/layoutsamples.h"
#include "kernels/kerneltable.h"
#include "kernels/v210row_plain.h"

#include <algorithm>
#include <type_traits>

namespace {

using Form = LayoutSamples::Form;

// What a row of words holds of each value: the value itself.
struct Keep {
    explicit Keep(int) {}
    uint16_t operator()(unsigned Value) const { return static_cast<uint16_t>(Value); }
};

// Count samples from index First, of Step samples each from Offset, each Stored; with a
// Repeat of 1 each sample serves two places. Fixed at compile time, so the loop vectorises.
template <Form F, int Step, int Repeat, typename Sample, typename Store>
inline void Run(const unsigned char *p, int HighShift, size_t First, int Count, int Offset, const Store &Stored,
                Sample *pOut)
{
    for (int i = 0; i < Count; ++i)
        pOut[i] = Stored(LayoutSamples::Get<F>(p, Step * ((First + size_t(i)) >> Repeat) + size_t(Offset), HighShift));
}

// v210 from column First: luma of Count pixels, and the chroma pairs they reach; whole
// rows narrowed to 8 bits through Narrowed, the table's step, where it is given.
template <typename Sample, typename Store>
void V210Row(const LayoutSamples &S, int y, int First, int Count, const Store &Stored, V210RowNarrower Narrowed,
             Sample *pY, Sample *pU, Sample *pV)
{
    const unsigned char *pRow = S.LumaRow(y);
    if constexpr (std::is_same_v<Sample, uint8_t>)
        if (First == 0 && Narrowed)
            return Narrowed(pRow, Count, pY, pU, pV);
    V210Samples(pRow, First, Count, Stored, pY, pU, pV);
}

template <Form F, typename Sample, typename Store>
void RowIn(const FrameLayout &L, const LayoutSamples &S, int y, int First, int Count, const Store &Stored,
           Sample *pY, Sample *pU, Sample *pV)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const int HighShift = S.HighShift();
    Run<F, 1, 0>(S.LumaRow(y), HighShift, size_t(First), Count, 0, Stored, pY);
    if (!pU)
        return;
    const int Shift = L.Subsampling == YUV444 ? 0 : 1;
    const int ChromaFirst = First >> Shift, ChromaCount = ((First + Count - 1) >> Shift) - ChromaFirst + 1;
    if (Info.Samples == Arrangement::LumaOnly) {
        std::fill(pU, pU + ChromaCount, Stored(S.Neutral()));
        std::fill(pV, pV + ChromaCount, Stored(S.Neutral()));
        return;
    }
    const int Repeat = ChromaShiftX(Info.Subsampling) - Shift, ChromaY = y >> ChromaShiftY(Info.Subsampling);
    if (Info.Samples == Arrangement::PairsUV) {
        // No pairs layout repeats its chroma.
        const unsigned char *pPairs = S.ChromaRow(1, ChromaY);
        Run<F, 2, 0>(pPairs, HighShift, size_t(ChromaFirst), ChromaCount, 0, Stored, pU);
        Run<F, 2, 0>(pPairs, HighShift, size_t(ChromaFirst), ChromaCount, 1, Stored, pV);
        return;
    }
    for (int Plane = 1; Plane <= 2; ++Plane) {
        const unsigned char *pPlane = S.ChromaRow(Plane, ChromaY);
        Sample *pOut = Plane == 1 ? pU : pV;
        if (Repeat)
            Run<F, 1, 1>(pPlane, HighShift, size_t(ChromaFirst), ChromaCount, 0, Stored, pOut);
        else
            Run<F, 1, 0>(pPlane, HighShift, size_t(ChromaFirst), ChromaCount, 0, Stored, pOut);
    }
}

template <typename Sample, typename Store>
void AnyRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, V210RowNarrower V210,
            Sample *pY, Sample *pU, Sample *pV)
{
    const LayoutSamples S(L, pFrame);
    const Store Stored(LayoutOf(L.Format).Bits);
    if (LayoutOf(L.Format).Samples == Arrangement::PackedV210)
        return V210Row(S, y, First, Count, Stored, V210, pY, pU, pV);
    switch (S.SampleForm()) {
    case Form::Byte:
        return RowIn<Form::Byte>(L, S, y, First, Count, Stored, pY, pU, pV);
    case Form::BigEndian:
        return RowIn<Form::BigEndian>(L, S, y, First, Count, Stored, pY, pU, pV);
    case Form::High:
        return RowIn<Form::High>(L, S, y, First, Count, Stored, pY, pU, pV);
    case Form::LittleEndian:
        return RowIn<Form::LittleEndian>(L, S, y, First, Count, Stored, pY, pU, pV);
    }
}

} // namespace

void LaterRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, uint16_t *pY,
              uint16_t *pU, uint16_t *pV)
{
    AnyRow<uint16_t, Keep>(L, pFrame, y, First, Count, nullptr, pY, pU, pV);
}

void LaterRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, V210RowNarrower V210,
              uint8_t *pY, uint8_t *pU, uint8_t *pV)
{
    AnyRow<uint8_t, Narrowing>(L, pFrame, y, First, Count, V210, pY, pU, pV);
}
