#pragma once

// Every layout read plainly, pixel by pixel, from the layouts' rules alone: the picture a
// frame's bytes must convert to, and the frame a file that holds none of its bytes reads as.
// Shared by the conversion test and the conversion fuzzer. Files including this build with
// -ffp-contract=off, as conversion_reference.h asks.

#include "conversion_reference.h"
#include "yuvconvert.h"
#include "yuvlayout.h"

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
};

inline Geometry GeometryOf(int W, int H, int Format, ChromaRounding Rounding)
{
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
    if (G.SampleBytes == 2)
        for (size_t i = 1; i < F.size(); i += 2)
            if (Rng() % 16 != 0)
                F[i] &= 3;
    return F;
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
    VisitReferenceSamples(G, Frame, Mask, false,
                          [&](int Y, int U, int V, size_t At) { ReferencePixel(Y, U, V, Out.data() + At); });
    return Out;
}

// A frame of black luma and neutral chroma, laid out by the rules: what a frame the file
// lacks entirely must read as.
inline Bytes BlankFrame(const Geometry &G)
{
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
