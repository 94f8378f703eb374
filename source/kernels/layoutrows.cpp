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

// Count samples from index First of the run at p, one every Step samples, each Stored; with
// a Repeat of 1 each sample serves two places. A step fixed at compile time (FixedStep)
// lets the loop vectorise; 0 takes Step as it comes.
template <Form F, int FixedStep, int Repeat, typename Sample, typename Store>
inline void Run(const unsigned char *p, int Step, int HighShift, size_t First, int Count, const Store &Stored,
                Sample *pOut)
{
    const size_t S = FixedStep ? size_t(FixedStep) : size_t(Step);
    for (int i = 0; i < Count; ++i)
        pOut[i] = Stored(LayoutSamples::Get<F>(p, S * ((First + size_t(i)) >> Repeat), HighShift));
}

// Count samples of component c's row Row from sample First, where the component puts them:
// its plane, its step and its offset. Every step a layout's row has today, 1 (planes) and 2
// (pairs), is fixed at compile time.
template <Form F, int Repeat, typename Sample, typename Store>
void ComponentRun(const FrameLayout &L, const unsigned char *pFrame, int c, int Row, size_t First, int Count,
                  int HighShift, const Store &Stored, Sample *pOut)
{
    const ComponentSamples Part = SamplesOf(L, c);
    const unsigned char *p = pFrame + size_t(Part.First) + size_t(Part.RowBytes) * size_t(Row);
    const int Step = Part.Step / LayoutOf(L.Format).SampleBytes();
    if (Step == 1)
        return Run<F, 1, Repeat>(p, Step, HighShift, First, Count, Stored, pOut);
    if (Step == 2)
        return Run<F, 2, Repeat>(p, Step, HighShift, First, Count, Stored, pOut);
    Run<F, 0, Repeat>(p, Step, HighShift, First, Count, Stored, pOut);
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
void RowIn(const FrameLayout &L, const LayoutSamples &S, const unsigned char *pFrame, int y, int First, int Count,
           const Store &Stored, Sample *pY, Sample *pU, Sample *pV)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const int HighShift = S.HighShift();
    ComponentRun<F, 0>(L, pFrame, 0, y, size_t(First), Count, HighShift, Stored, pY);
    if (!pU)
        return;
    const int Shift = L.Subsampling == YUV444 ? 0 : 1;
    const int ChromaFirst = First >> Shift, ChromaCount = ((First + Count - 1) >> Shift) - ChromaFirst + 1;
    if (Info.ComponentCount == 1) { // luma alone
        std::fill(pU, pU + ChromaCount, Stored(S.Neutral()));
        std::fill(pV, pV + ChromaCount, Stored(S.Neutral()));
        return;
    }
    const int Repeat = ChromaShiftX(Info.Subsampling) - Shift, ChromaY = y >> ChromaShiftY(Info.Subsampling);
    for (int c = 1; c <= 2; ++c) {
        Sample *pOut = c == 1 ? pU : pV;
        if (Repeat)
            ComponentRun<F, 1>(L, pFrame, c, ChromaY, size_t(ChromaFirst), ChromaCount, HighShift, Stored, pOut);
        else
            ComponentRun<F, 0>(L, pFrame, c, ChromaY, size_t(ChromaFirst), ChromaCount, HighShift, Stored, pOut);
    }
}

template <typename Sample, typename Store>
void AnyRow(const FrameLayout &L, const unsigned char *pFrame, int y, int First, int Count, V210RowNarrower V210,
            Sample *pY, Sample *pU, Sample *pV)
{
    const LayoutSamples S(L, pFrame);
    const Store Stored(LayoutOf(L.Format).Bits);
    if (!LayoutOf(L.Format).SamplesStandAlone())
        return V210Row(S, y, First, Count, Stored, V210, pY, pU, pV);
    switch (S.SampleForm()) {
    case Form::Byte:
        return RowIn<Form::Byte>(L, S, pFrame, y, First, Count, Stored, pY, pU, pV);
    case Form::BigEndian:
        return RowIn<Form::BigEndian>(L, S, pFrame, y, First, Count, Stored, pY, pU, pV);
    case Form::High:
        return RowIn<Form::High>(L, S, pFrame, y, First, Count, Stored, pY, pU, pV);
    case Form::LittleEndian:
        return RowIn<Form::LittleEndian>(L, S, pFrame, y, First, Count, Stored, pY, pU, pV);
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
