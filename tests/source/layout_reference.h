#pragma once

// Every layout read plainly, pixel by pixel, from the layouts' rules alone: the picture a
// frame's bytes must convert to, and the frame a file that holds none of its bytes reads as.
// Shared by the conversion test and the conversion fuzzer. Files including this build with
// -ffp-contract=off, as conversion_reference.h asks.

#include "conversion_reference.h"
#include "convert/yuvconvert.h"
#include "layout/yuvlayout.h"

#include <algorithm>
#include <random>
#include <cstddef>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline bool IsTenBit(int Format)
{
    return Format == YUV420P10 || Format == YUV422P10 || Format == YUV444P10;
}

inline bool IsPacked(int Format)
{
    return Format == YUYV || Format == UYVY;
}

inline bool IsPlanar(int Format)
{
    return Format == YUV420 || Format == YUV422 || Format == YUV444 || IsTenBit(Format);
}

// The later layouts, each described here from its own definition.
enum class Kind { Planar, PlanarVU, Pairs, V210, Grey, PackedRGB, PlanarGBR };

struct Rules {
    Kind How = Kind::Planar;
    int Bits = 8;
    // Luma samples per chroma sample across and down.
    int DivX = 1, DivY = 1;
    bool BigEndian = false, HighBits = false, Alpha = false;
    // Packed RGB: bytes of a pixel, and where R, G and B lie in it.
    int PixelBytes = 3;
    int R = 0, G = 1, B = 2;
};

inline Rules RulesOf(int Format)
{
    const auto Planar = [](int Bits, int DivX, int DivY, bool BigEndian = false) {
        Rules R;
        R.Bits = Bits;
        R.DivX = DivX;
        R.DivY = DivY;
        R.BigEndian = BigEndian;
        return R;
    };
    const auto Packed = [](int PixelBytes, int R, int G, int B) {
        Rules Out;
        Out.How = Kind::PackedRGB;
        Out.PixelBytes = PixelBytes;
        Out.R = R;
        Out.G = G;
        Out.B = B;
        return Out;
    };
    Rules R;
    switch (Format) {
    case YUV420P12: return Planar(12, 2, 2);
    case YUV422P12: return Planar(12, 2, 1);
    case YUV444P12: return Planar(12, 1, 1);
    case YUV420P14: return Planar(14, 2, 2);
    case YUV422P14: return Planar(14, 2, 1);
    case YUV444P14: return Planar(14, 1, 1);
    case YUV420P16: return Planar(16, 2, 2);
    case YUV422P16: return Planar(16, 2, 1);
    case YUV444P16: return Planar(16, 1, 1);
    case YUV420P10BE: return Planar(10, 2, 2, true);
    case YUV422P10BE: return Planar(10, 2, 1, true);
    case YUV444P10BE: return Planar(10, 1, 1, true);
    case YUV411: return Planar(8, 4, 1);
    case YUV440: return Planar(8, 1, 2);
    case YUVA444: R = Planar(8, 1, 1); R.Alpha = true; return R;
    case YV12: R = Planar(8, 2, 2); R.How = Kind::PlanarVU; return R;
    case YV16: R = Planar(8, 2, 1); R.How = Kind::PlanarVU; return R;
    case NV16: R = Planar(8, 2, 1); R.How = Kind::Pairs; return R;
    case NV24: R = Planar(8, 1, 1); R.How = Kind::Pairs; return R;
    case P010: R = Planar(10, 2, 2); R.How = Kind::Pairs; R.HighBits = true; return R;
    case P016: R = Planar(16, 2, 2); R.How = Kind::Pairs; R.HighBits = true; return R;
    case V210: R = Planar(10, 2, 1); R.How = Kind::V210; return R;
    case GRAY10: R = Planar(10, 1, 1); R.How = Kind::Grey; return R;
    case GRAY12: R = Planar(12, 1, 1); R.How = Kind::Grey; return R;
    case GRAY16: R = Planar(16, 1, 1); R.How = Kind::Grey; return R;
    case RGB24: return Packed(3, 0, 1, 2);
    case BGR24: return Packed(3, 2, 1, 0);
    case RGBA: return Packed(4, 0, 1, 2);
    case BGRA: return Packed(4, 2, 1, 0);
    case ARGB: return Packed(4, 1, 2, 3);
    case ABGR: return Packed(4, 3, 2, 1);
    case GBRP: R.How = Kind::PlanarGBR; return R;
    case GBRP10: R.How = Kind::PlanarGBR; R.Bits = 10; return R;
    default: return R;
    }
}

inline bool IsLater(int Format)
{
    return Format > YUV400;
}

inline bool IsRGBLayout(int Format)
{
    return IsLater(Format) && (RulesOf(Format).How == Kind::PackedRGB || RulesOf(Format).How == Kind::PlanarGBR);
}

// Where a layout's samples lie, worked out here from the layouts' rules alone.
struct Geometry {
    int Format = YUV420;
    int W = 0, H = 0;
    bool Up = false;
    // Chroma positions per plane and from one chroma row to the next.
    int C = 0;
    int Stride = 0;
    int SampleBytes = 1;
    size_t FrameBytes = 0;
    // The later layouts: their rules, chroma rows, and bytes from one row to the next in v210.
    Rules Later;
    int ChromaRows = 0;
    size_t V210Row = 0;
};

inline int CeilDiv(int A, int B)
{
    return (A + B - 1) / B;
}

inline Geometry LaterGeometry(int W, int H, int Format)
{
    Geometry G;
    G.Format = Format;
    G.W = W;
    G.H = H;
    G.Up = true;
    G.Later = RulesOf(Format);
    const Rules &R = G.Later;
    G.SampleBytes = R.Bits > 8 ? 2 : 1;
    const size_t Luma = size_t(W) * H;
    switch (R.How) {
    case Kind::V210:
        G.Stride = CeilDiv(W, 2);
        G.C = G.Stride * H;
        G.V210Row = size_t(CeilDiv(W, 48)) * 128;
        G.FrameBytes = G.V210Row * H;
        break;
    case Kind::Grey:
        G.FrameBytes = G.SampleBytes * Luma;
        break;
    case Kind::PackedRGB:
        G.FrameBytes = R.PixelBytes * Luma;
        break;
    case Kind::PlanarGBR:
        G.FrameBytes = 3 * G.SampleBytes * Luma;
        break;
    default:
        G.Stride = CeilDiv(W, R.DivX);
        G.ChromaRows = CeilDiv(H, R.DivY);
        G.C = G.Stride * G.ChromaRows;
        G.FrameBytes = G.SampleBytes * ((R.Alpha ? 2 : 1) * Luma + 2 * size_t(G.C));
    }
    return G;
}

inline Geometry GeometryOf(int W, int H, int Format, ChromaRounding Rounding)
{
    if (IsLater(Format))
        return LaterGeometry(W, H, Format);
    Geometry G;
    G.Format = Format;
    G.W = W;
    G.H = H;
    G.Up = Rounding == ChromaRounding::Up;
    G.SampleBytes = IsTenBit(Format) ? 2 : 1;
    const int HalfW = G.Up ? (W + 1) / 2 : W / 2;
    if (Format == YUV444 || Format == YUV444P10) {
        G.Stride = W;
        G.C = W * H;
    } else if (Format == YUV422 || Format == YUV422P10) {
        G.Stride = HalfW;
        G.C = G.Up ? HalfW * H : W * H / 2;
    } else if (IsPacked(Format)) {
        G.Stride = (W + 1) / 2;
        G.C = G.Stride * H;
    } else if (Format == YUV400) {
        G.C = 0;
    } else {
        G.Stride = HalfW;
        G.C = G.Up ? HalfW * ((H + 1) / 2) : W * H / 4;
    }
    if (IsPacked(Format))
        G.FrameBytes = 4 * size_t(G.Stride) * H;
    else
        G.FrameBytes = size_t(G.SampleBytes) * (size_t(W) * H + 2 * size_t(G.C));
    return G;
}

// The plane mask of bits 0 (Y), 1 (U) and 2 (V).
inline PlaneMask MaskOf(int Bits)
{
    return PlaneMask{(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0};
}

// Random frame bytes of the geometry; the words of 10-bit layouts mostly hold 10-bit values
// (random words would mostly read as the largest sample), some more.
inline Bytes RandomFrame(const Geometry &G, unsigned Seed)
{
    std::mt19937 Rng(Seed);
    Bytes F(G.FrameBytes);
    for (auto &Byte : F)
        Byte = static_cast<unsigned char>(Rng());
    if (IsLater(G.Format)) {
        // Words mostly within the depth, at the end that holds the value.
        const Rules &R = G.Later;
        if (G.SampleBytes == 2 && R.Bits < 16 && !R.HighBits)
            for (size_t i = R.BigEndian ? 0 : 1; i < F.size(); i += 2)
                if (Rng() % 16 != 0)
                    F[i] &= (1 << (R.Bits - 8)) - 1;
        return F;
    }
    if (G.SampleBytes == 2)
        for (size_t i = 1; i < F.size(); i += 2)
            if (Rng() % 16 != 0)
                F[i] &= 3;
    return F;
}

// A later layout's sample in the byte or word at Offset, at its depth (past it where the word is).
inline int LaterWord(const Geometry &G, const unsigned char *F, size_t Offset)
{
    if (G.SampleBytes == 1)
        return F[Offset];
    const int Word = G.Later.BigEndian ? F[Offset] * 256 + F[Offset + 1] : F[Offset + 1] * 256 + F[Offset];
    return G.Later.HighBits ? Word / (1 << (16 - G.Later.Bits)) : Word;
}

// v210's samples in the order they are written, U Y V Y U Y ..., three to each 32-bit word
// from its low bits: sample i of the row.
inline int V210Stream(const Geometry &G, const unsigned char *F, int y, int i)
{
    const unsigned char *p = F + size_t(y) * G.V210Row + 4 * size_t(i / 3);
    const unsigned long Word = p[0] + 256ul * p[1] + 65536ul * p[2] + 16777216ul * p[3];
    return int(Word >> (10 * (i % 3)) & 1023);
}

// Samples of pixel (x, y) of a later layout, at their depth: Y, U, V, or R, G, B.
inline void LaterSamples(const Geometry &G, const unsigned char *F, int x, int y, int Out[3])
{
    const Rules &R = G.Later;
    const size_t Luma = size_t(G.W) * G.H, Pixel = size_t(y) * G.W + x, SB = size_t(G.SampleBytes);
    const int Neutral = 128 << (R.Bits - 8);
    switch (R.How) {
    case Kind::PackedRGB:
        Out[0] = F[R.PixelBytes * Pixel + R.R];
        Out[1] = F[R.PixelBytes * Pixel + R.G];
        Out[2] = F[R.PixelBytes * Pixel + R.B];
        return;
    case Kind::PlanarGBR:
        Out[0] = LaterWord(G, F, SB * (2 * Luma + Pixel));
        Out[1] = LaterWord(G, F, SB * Pixel);
        Out[2] = LaterWord(G, F, SB * (Luma + Pixel));
        return;
    case Kind::V210:
        Out[0] = V210Stream(G, F, y, 2 * x + 1);
        Out[1] = V210Stream(G, F, y, 4 * (x / 2));
        Out[2] = V210Stream(G, F, y, 4 * (x / 2) + 2);
        return;
    case Kind::Grey:
        Out[0] = LaterWord(G, F, SB * Pixel);
        Out[1] = Out[2] = Neutral;
        return;
    default:
        break;
    }
    Out[0] = LaterWord(G, F, SB * Pixel);
    const size_t k = size_t(y / R.DivY) * G.Stride + x / R.DivX;
    if (R.How == Kind::Pairs) {
        Out[1] = LaterWord(G, F, SB * (Luma + 2 * k));
        Out[2] = LaterWord(G, F, SB * (Luma + 2 * k + 1));
        return;
    }
    const size_t First = SB * (Luma + k), Second = SB * (Luma + G.C + k);
    Out[1] = LaterWord(G, F, R.How == Kind::PlanarVU ? Second : First);
    Out[2] = LaterWord(G, F, R.How == Kind::PlanarVU ? First : Second);
}

// A sample of Bits bits narrowed to 8 by rounding, a value past the depth reading as 255.
inline int Narrowed(int Value, int Bits)
{
    if (Bits == 8)
        return Value;
    return std::min(255, (Value + (1 << (Bits - 9))) >> (Bits - 8));
}

// A sample of a planar layout at sample index i of the plane starting at sample Origin.
// Full: a 10-bit word as its value (at most 1023); otherwise narrowed to 8 bits.
inline int PlanarSample(const Geometry &G, const unsigned char *F, size_t Origin, size_t i, bool Full)
{
    if (G.SampleBytes == 1)
        return F[Origin + i];
    const size_t At = 2 * (Origin + i);
    const unsigned Word = F[At] | F[At + 1] << 8;
    return Full ? std::min(1023u, Word) : std::min(255u, (Word + 2) >> 2);
}

// The samples the rules give for each pixel of frame bytes F: Visit(Y, U, V, At) with At the
// offset of the pixel's bytes in a picture stored bottom row first. Full: 10-bit samples at
// their depth, and the constants of switched-off planes and missing chroma scaled to it.
template <typename Visitor>
void VisitReferenceSamples(const Geometry &G, const Bytes &Frame, PlaneMask Mask, bool Full, Visitor Visit)
{
    if (IsLater(G.Format)) {
        const int Bits = G.Later.Bits, Scale = Full ? 1 << (Bits - 8) : 1, Max = (1 << Bits) - 1;
        for (int y = 0; y < G.H; ++y) {
            for (int x = 0; x < G.W; ++x) {
                int S[3];
                LaterSamples(G, Frame.data(), x, y, S);
                for (int &Sample : S)
                    Sample = Full ? std::min(Max, Sample) : Narrowed(Sample, Bits);
                Visit(Mask.Y ? S[0] : 100 * Scale, Mask.U ? S[1] : 128 * Scale, Mask.V ? S[2] : 128 * Scale,
                      3 * (size_t(G.W) * (G.H - 1 - y) + x));
            }
        }
        return;
    }
    const int Scale = Full && G.SampleBytes == 2 ? 4 : 1;
    const unsigned char *F = Frame.data();
    const size_t Luma = size_t(G.W) * G.H;
    const bool Sub420 = G.Format == YUV420 || G.Format == YUV420P10 || G.Format == NV12 || G.Format == NV21;
    const bool Sub444 = G.Format == YUV444 || G.Format == YUV444P10;
    for (int y = 0; y < G.H; ++y) {
        for (int x = 0; x < G.W; ++x) {
            int Y = 0, U = 128 * Scale, V = 128 * Scale;
            if (IsPacked(G.Format)) {
                const size_t Group = 4 * (size_t(y) * G.Stride + x / 2);
                const bool YFirst = G.Format == YUYV;
                Y = F[Group + (YFirst ? 0 : 1) + (x % 2 ? 2 : 0)];
                U = F[Group + (YFirst ? 1 : 0)];
                V = F[Group + (YFirst ? 3 : 2)];
            } else {
                Y = PlanarSample(G, F, 0, size_t(y) * G.W + x, Full);
                const int k = Sub444 ? y * G.W + x : (Sub420 ? y / 2 : y) * G.Stride + x / 2;
                if (G.Format != YUV400 && k < G.C) {
                    if (G.Format == NV12 || G.Format == NV21) {
                        const int First = F[Luma + 2 * size_t(k)], Second = F[Luma + 2 * size_t(k) + 1];
                        U = G.Format == NV12 ? First : Second;
                        V = G.Format == NV12 ? Second : First;
                    } else {
                        U = PlanarSample(G, F, Luma, k, Full);
                        V = PlanarSample(G, F, Luma + G.C, k, Full);
                    }
                }
            }
            Visit(Mask.Y ? Y : 100 * Scale, Mask.U ? U : 128 * Scale, Mask.V ? V : 128 * Scale,
                  3 * (size_t(G.W) * (G.H - 1 - y) + x));
        }
    }
}

// The picture the classic formula gives for frame bytes F, pixel by pixel, bottom row first.
inline Bytes ReferenceConvert(const Geometry &G, const Bytes &Frame, PlaneMask Mask)
{
    Bytes Out(3 * size_t(G.W) * G.H);
    if (IsRGBLayout(G.Format)) {
        // Shown as stored, a switched-off channel as 0.
        VisitReferenceSamples(G, Frame, PlaneMask(), false, [&](int R, int Gr, int B, size_t At) {
            Out[At] = static_cast<unsigned char>(Mask.Y ? R : 0);
            Out[At + 1] = static_cast<unsigned char>(Mask.U ? Gr : 0);
            Out[At + 2] = static_cast<unsigned char>(Mask.V ? B : 0);
        });
        return Out;
    }
    VisitReferenceSamples(G, Frame, Mask, false,
                          [&](int Y, int U, int V, size_t At) { ReferencePixel(Y, U, V, Out.data() + At); });
    return Out;
}

// A frame of black luma and neutral chroma, laid out by the rules: what a frame the file
// lacks entirely must read as.
inline Bytes BlankFrame(const Geometry &G)
{
    if (IsLater(G.Format)) {
        // Every sample written as the layout writes black: luma (and RGB, and alpha) 0, chroma
        // the middle of the depth.
        const Rules &R = G.Later;
        Bytes F(G.FrameBytes, 0);
        const int Mid = 1 << (R.Bits - 1);
        const auto Put = [&](size_t Sample, int Value) {
            if (G.SampleBytes == 1) {
                F[Sample] = static_cast<unsigned char>(Value);
                return;
            }
            const int Word = R.HighBits ? Value << (16 - R.Bits) : Value;
            F[2 * Sample + (R.BigEndian ? 1 : 0)] = static_cast<unsigned char>(Word & 255);
            F[2 * Sample + (R.BigEndian ? 0 : 1)] = static_cast<unsigned char>(Word >> 8);
        };
        if (R.How == Kind::V210) {
            for (size_t Group = 0; Group < G.FrameBytes / 16; ++Group)
                for (int Word = 0; Word < 4; ++Word) {
                    // Chroma in fields 0 and 2 of words 0 and 2, field 1 of word 1 and 3.
                    unsigned long Value = Word % 2 == 0 ? (512ul | 512ul << 20) : 512ul << 10;
                    for (int b = 0; b < 4; ++b)
                        F[16 * Group + 4 * Word + b] = static_cast<unsigned char>(Value >> (8 * b));
                }
            return F;
        }
        if (R.How == Kind::Planar || R.How == Kind::PlanarVU || R.How == Kind::Pairs)
            for (size_t k = 0; k < 2 * size_t(G.C); ++k)
                Put(size_t(G.W) * G.H + k, Mid);
        return F;
    }
    Bytes F(G.FrameBytes, 128);
    if (IsPacked(G.Format)) {
        for (size_t Group = 0; Group < F.size(); Group += 4) {
            F[Group + (G.Format == YUYV ? 0 : 1)] = 0;
            F[Group + (G.Format == YUYV ? 2 : 3)] = 0;
        }
        return F;
    }
    const size_t Luma = size_t(G.SampleBytes) * G.W * G.H;
    std::fill(F.begin(), F.begin() + Luma, 0);
    if (G.SampleBytes == 2) {
        for (size_t i = Luma; i < F.size(); i += 2) {
            F[i] = 512 & 0xff;
            F[i + 1] = 512 >> 8;
        }
    }
    return F;
}
