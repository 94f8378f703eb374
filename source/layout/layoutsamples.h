#pragma once

#include "layout/v210.h"
#include "layout/yuvlayout.h"

#include <cstddef>
#include <cstdint>

// The samples of one frame read one at a time where its layout's components put them, at
// their depth: a word's value as the layout stores it (byte order and high bits undone), a
// value past the depth as it stands. Planes are numbered by component, Y, U, V, or R, G, B
// for RGB layouts, each sample at its position in its own component's grid (ChromaShiftX,
// ChromaShiftY). The first eleven layouts' chroma past a short chroma plane reads as the
// neutral value.
class LayoutSamples
{
public:
    LayoutSamples(const FrameLayout &L, const unsigned char *pFrame)
        : L(L), Info(LayoutOf(L.Format)), pFrame(pFrame)
    {
    }

    // 128 at the layout's depth.
    unsigned Neutral() const { return Info.Neutral(); }

    // Sample (x, y) of Plane (0, 1 or 2); for a luma-only layout, planes 1 and 2 are neutral.
    unsigned At(int Plane, int x, int y) const
    {
        if (!Info.SamplesStandAlone())
            return V210Sample(LumaRow(y), Plane, x);
        if (Plane >= Info.ShownComponents())
            return Neutral();
        const ComponentSamples S = SamplesOf(L, Plane);
        const size_t k = size_t(y) * size_t(S.Across) + size_t(x);
        if (k >= size_t(S.Count))
            return Info.MissingSample(Plane);
        return Value(pFrame + size_t(S.First) + size_t(y) * size_t(S.RowBytes) + size_t(S.Step) * size_t(x));
    }

    // v210's fields, as the rows of the kernels read them (v210.h).
    using V210Field = ::V210Field;
    static constexpr const V210Field *V210Luma = V210LumaFields;
    static constexpr const V210Field *V210U = V210UFields;
    static constexpr const V210Field *V210V = V210VFields;
    static unsigned V210Value(const unsigned char *pGroup, V210Field F) { return V210FieldValue(pGroup, F); }

    // How each sample stands in the frame: a byte, a little- or big-endian word, or a
    // little-endian word with the value in its high bits (shifted down by HighShift).
    enum class Form { Byte, LittleEndian, BigEndian, High };
    Form SampleForm() const
    {
        return Info.Bits == 8 ? Form::Byte : Info.BigEndian ? Form::BigEndian : Info.HighBits ? Form::High : Form::LittleEndian;
    }
    int HighShift() const { return 16 - Info.Bits; }

    // Sample i of the samples from p, stored in form F.
    template <Form F>
    static unsigned Get(const unsigned char *p, size_t i, int HighShift)
    {
        if constexpr (F == Form::Byte)
            return p[i];
        else if constexpr (F == Form::BigEndian)
            return unsigned(p[2 * i]) << 8 | p[2 * i + 1];
        else if constexpr (F == Form::High)
            return (unsigned(p[2 * i + 1]) << 8 | p[2 * i]) >> HighShift;
        else
            return unsigned(p[2 * i + 1]) << 8 | p[2 * i];
    }

    // Where row y of a plane starts: the luma plane (or packed rows), plane Stored in the
    // order the planes are stored, and the plane that holds chroma component Plane (1 or 2;
    // the plane of pairs for either), each in its own rows.
    const unsigned char *LumaRow(int y) const { return StoredPlaneRow(0, y); }
    const unsigned char *StoredPlaneRow(int Stored, int y) const
    {
        return pFrame + size_t(L.Planes[Stored].Offset) + size_t(L.Planes[Stored].RowBytes) * size_t(y);
    }
    const unsigned char *ChromaRow(int Plane, int y) const { return StoredPlaneRow(Info.Components[Plane].Plane, y); }

private:
    // The sample at p.
    unsigned Value(const unsigned char *p) const
    {
        switch (SampleForm()) {
        case Form::Byte:
            return Get<Form::Byte>(p, 0, 0);
        case Form::BigEndian:
            return Get<Form::BigEndian>(p, 0, 0);
        case Form::High:
            return Get<Form::High>(p, 0, HighShift());
        default:
            return Get<Form::LittleEndian>(p, 0, 0);
        }
    }

    const FrameLayout L;
    const LayoutInfo &Info;
    const unsigned char *pFrame;
};
