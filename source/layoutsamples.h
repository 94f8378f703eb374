#pragma once

#include "yuvlayout.h"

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
            const unsigned char *Group = pFrame + Row * size_t(L.RowBytes) + 4 * size_t(Plane == 0 ? x / 2 : x);
            const int First = Info.Samples == Arrangement::PackedYUYV ? 0 : 1;
            return Plane == 0 ? Group[First + 2 * (x % 2)] : Group[1 - First + 2 * (Plane - 1)];
        }
        case Arrangement::PackedV210:
            return V210Sample(pFrame + Row * size_t(L.RowBytes), Plane, x);
        case Arrangement::PackedRGB:
            return pFrame[Row * size_t(L.RowBytes) + size_t(Info.Channels.PixelBytes) * x
                          + size_t(Plane == 0 ? Info.Channels.R : Plane == 1 ? Info.Channels.G : Info.Channels.B)];
        case Arrangement::PlanarGBR: {
            // Stored G, B, R.
            const size_t Origin = size_t(L.LumaBytes) * size_t(Plane == 0 ? 2 : Plane - 1);
            return Value(Origin + L.RowBytes * Row + SampleBytes() * size_t(x));
        }
        default:
            break;
        }
        if (Plane == 0)
            return Value(L.RowBytes * Row + SampleBytes() * size_t(x));
        const size_t k = Row * size_t(L.ChromaStride) + size_t(x);
        if (Info.Samples == Arrangement::LumaOnly || k >= size_t(L.ChromaSamples))
            return Neutral();
        if (Info.Samples == Arrangement::PairsUV || Info.Samples == Arrangement::PairsVU) {
            const bool Second = (Plane == 2) == (Info.Samples == Arrangement::PairsUV);
            return Value(size_t(L.LumaBytes) + SampleBytes() * (2 * k + (Second ? 1 : 0)));
        }
        const bool FirstPlane = (Plane == 1) == (Info.Samples == Arrangement::Planar);
        return Value(size_t(L.LumaBytes) + (FirstPlane ? 0 : size_t(L.ChromaBytes)) + SampleBytes() * k);
    }

    // Row y from column First (even), Count pixels, as the conversion reads a YUV layout:
    // luma into pY and, where pU is not null, the chroma samples at the conversion's chroma
    // positions (ConversionSubsampling) for those pixels into pU and pV, each as Store
    // makes it of the value.
    template <typename Sample, typename Convert>
    void Row(int y, int First, int Count, Sample *pY, Sample *pU, Sample *pV, Convert Store) const
    {
        for (int i = 0; i < Count; ++i)
            pY[i] = Store(At(0, First + i, y));
        if (!pU)
            return;
        const int Shift = L.Subsampling == YUV444 ? 0 : 1;
        const int Repeat = ChromaShiftX(Info.Subsampling) - Shift, ChromaY = y >> ChromaShiftY(Info.Subsampling);
        const int ChromaFirst = First >> Shift, ChromaCount = ((First + Count - 1) >> Shift) - ChromaFirst + 1;
        for (int k = 0; k < ChromaCount; ++k) {
            pU[k] = Store(At(1, (ChromaFirst + k) >> Repeat, ChromaY));
            pV[k] = Store(At(2, (ChromaFirst + k) >> Repeat, ChromaY));
        }
    }

private:
    size_t SampleBytes() const { return Info.Bits > 8 ? 2 : 1; }

    // The sample whose byte or word starts at Offset.
    unsigned Value(size_t Offset) const
    {
        if (Info.Bits == 8)
            return pFrame[Offset];
        const unsigned Word = Info.BigEndian ? unsigned(pFrame[Offset]) << 8 | pFrame[Offset + 1]
                                             : unsigned(pFrame[Offset + 1]) << 8 | pFrame[Offset];
        return Info.HighBits ? Word >> (16 - Info.Bits) : Word;
    }

    // v210: each group of six pixels is four 32-bit words of three 10-bit fields, the word
    // and the field (0, 1 or 2 from the low bits) of each sample given here.
    static unsigned V210Sample(const unsigned char *pRow, int Plane, int x)
    {
        struct Field {
            uint8_t Word, Shift;
        };
        static constexpr Field Luma[6] = {{0, 10}, {1, 0}, {1, 20}, {2, 10}, {3, 0}, {3, 20}};
        static constexpr Field U[3] = {{0, 0}, {1, 10}, {2, 20}};
        static constexpr Field V[3] = {{0, 20}, {2, 0}, {3, 10}};
        const int Per = Plane == 0 ? 6 : 3;
        const Field F = (Plane == 0 ? Luma : Plane == 1 ? U : V)[x % Per];
        const unsigned char *p = pRow + 16 * size_t(x / Per) + 4 * F.Word;
        const uint32_t Word = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        return (Word >> F.Shift) & 0x3ff;
    }

    const FrameLayout L;
    const LayoutInfo &Info;
    const unsigned char *pFrame;
};
