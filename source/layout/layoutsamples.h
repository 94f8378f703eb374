#pragma once

#include "layout/yuvlayout.h"

#include <cstddef>
#include <cstdint>

// The samples of one frame read one at a time where its layout's rules put them, at their
// depth: a word's value as the layout stores it (byte order and high bits undone), a value
// past the depth as it stands. Planes are numbered Y, U, V, or R, G, B for RGB layouts,
// each sample at its position in its own plane's grid (ChromaShiftX, ChromaShiftY). The
// first eleven layouts' chroma past a short chroma plane reads as the neutral value.
class LayoutSamples
{
public:
    LayoutSamples(const FrameLayout &L, const unsigned char *pFrame)
        : L(L), Info(LayoutOf(L.Format)), pFrame(pFrame)
    {
    }

    // 128 at the layout's depth.
    unsigned Neutral() const { return 128u << (Info.Bits - 8); }

    // Sample (x, y) of Plane (0, 1 or 2); for a luma-only layout, planes 1 and 2 are neutral.
    unsigned At(int Plane, int x, int y) const
    {
        const size_t Row = size_t(y);
        switch (Info.Samples) {
        case Arrangement::PackedYUYV:
        case Arrangement::PackedUYVY: {
            const unsigned char *Group = LumaRow(y) + 4 * size_t(Plane == 0 ? x / 2 : x);
            const int First = Info.Samples == Arrangement::PackedYUYV ? 0 : 1;
            return Plane == 0 ? Group[First + 2 * (x % 2)] : Group[1 - First + 2 * (Plane - 1)];
        }
        case Arrangement::PackedV210:
            return V210Sample(LumaRow(y), Plane, x);
        case Arrangement::PackedRGB:
            return LumaRow(y)[size_t(Info.Channels.PixelBytes) * x
                          + size_t(Plane == 0 ? Info.Channels.R : Plane == 1 ? Info.Channels.G : Info.Channels.B)];
        case Arrangement::PlanarGBR:
            // Stored G, B, R.
            return Value(StoredPlaneRow(Plane == 0 ? 2 : Plane - 1, y), size_t(x));
        default:
            break;
        }
        if (Plane == 0)
            return Value(LumaRow(y), size_t(x));
        const size_t k = Row * size_t(L.ChromaStride) + size_t(x);
        if (Info.Samples == Arrangement::LumaOnly || k >= size_t(L.ChromaSamples))
            return Neutral();
        if (Info.Samples == Arrangement::PairsUV || Info.Samples == Arrangement::PairsVU)
            return Value(ChromaRow(Plane, y), 2 * size_t(x) + ((Plane == 2) == (Info.Samples == Arrangement::PairsUV) ? 1 : 0));
        return Value(ChromaRow(Plane, y), size_t(x));
    }

    // v210: each group of six pixels is four 32-bit words of three 10-bit fields, the word
    // and the field (0, 1 or 2 from the low bits) of each sample given here.
    struct V210Field {
        uint8_t Word, Shift;
    };
    static constexpr V210Field V210Luma[6] = {{0, 10}, {1, 0}, {1, 20}, {2, 10}, {3, 0}, {3, 20}};
    static constexpr V210Field V210U[3] = {{0, 0}, {1, 10}, {2, 20}};
    static constexpr V210Field V210V[3] = {{0, 20}, {2, 0}, {3, 10}};

    static unsigned V210Value(const unsigned char *pGroup, V210Field F)
    {
        const unsigned char *p = pGroup + 4 * F.Word;
        const uint32_t Word = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        return (Word >> F.Shift) & 0x3ff;
    }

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

    // Where row y of a plane starts: luma (or G, B, R's planes 0, 1, 2 as stored) and the
    // chroma planes (or the plane of pairs, for either component), in the plane's own rows.
    const unsigned char *LumaRow(int y) const { return pFrame + size_t(L.RowBytes) * size_t(y); }
    const unsigned char *StoredPlaneRow(int Stored, int y) const { return LumaRow(y) + size_t(L.LumaBytes) * Stored; }
    const unsigned char *ChromaRow(int Plane, int y) const
    {
        const bool Pairs = Info.Samples == Arrangement::PairsUV || Info.Samples == Arrangement::PairsVU;
        const bool FirstPlane = Pairs || (Plane == 1) == (Info.Samples != Arrangement::PlanarVU);
        return pFrame + size_t(L.LumaBytes) + (FirstPlane ? 0 : size_t(L.ChromaBytes))
               + SampleBytes() * size_t(y) * size_t(L.ChromaStride) * (Pairs ? 2 : 1);
    }

private:
    size_t SampleBytes() const { return Info.Bits > 8 ? 2 : 1; }

    // Sample i of the samples from p.
    unsigned Value(const unsigned char *p, size_t i) const
    {
        switch (SampleForm()) {
        case Form::Byte:
            return Get<Form::Byte>(p, i, 0);
        case Form::BigEndian:
            return Get<Form::BigEndian>(p, i, 0);
        case Form::High:
            return Get<Form::High>(p, i, HighShift());
        default:
            return Get<Form::LittleEndian>(p, i, 0);
        }
    }

    static unsigned V210Sample(const unsigned char *pRow, int Plane, int x)
    {
        // A plain pointer: GCC 12 at -O0 misreads an array chosen by nested conditionals.
        const V210Field *Fields = V210Luma;
        if (Plane == 1)
            Fields = V210U;
        else if (Plane == 2)
            Fields = V210V;
        const int Per = Plane == 0 ? 6 : 3;
        return V210Value(pRow + 16 * size_t(x / Per), Fields[x % Per]);
    }

    const FrameLayout L;
    const LayoutInfo &Info;
    const unsigned char *pFrame;
};
