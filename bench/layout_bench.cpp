// Whole frames of the 10-bit, semi-planar, packed and luma-only layouts and of every later
// one at 1080p and 4K, converted by ConvertFrameToRGB (unpacking included, fastest kernel),
// against the memory bound of the layout and, where libyuv has one, its nearest whole-frame
// function.
#include "benchframes.h"
#include "convert/frameconvert.h"

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

void Ours(benchmark::State &State, BenchSize Size, int Format)
{
    LayoutFrame &F = KeptFor<LayoutFrame>(Size, Format);
    for (auto _ : State) {
        ConvertFrameToRGB(F.L, F.Bytes.data(), PlaneMask(), ClassicColours, F.RGB.data());
        benchmark::ClobberMemory();
    }
}

// libyuv's nearest whole-frame conversions, each given a negative height, which writes the
// bottom row first like ours. libyuv writes R, G, B (its "RAW") for some layouts only, and
// 4 bytes a pixel (its "ARGB": B, G, R, A in memory) for the others.

// Planes of 8-bit samples, U and V planes where the layout stores them.
template <auto Convert, int UPlane, int VPlane>
void Planar(LayoutFrame &F)
{
    const int W = F.L.Width, C = F.L.ChromaStride;
    Convert(F.Plane(0), W, F.Plane(UPlane), C, F.Plane(VPlane), C, F.RGB.data(), 3 * W, W, -F.L.Height);
}

// Planes of 16-bit words, by libyuv's BT.601 matrix, the one ours takes.
template <auto Convert>
void PlanarWords(LayoutFrame &F)
{
    const int W = F.L.Width, C = F.L.ChromaStride;
    Convert(F.Words(0), W, F.Words(1), C, F.Words(2), C, F.ARGB.data(), 4 * W, &libyuv::kYuvI601Constants, W,
            -F.L.Height);
}

// The Y plane, then a plane of chroma pairs.
template <auto Convert>
void Pairs(LayoutFrame &F)
{
    const int W = F.L.Width;
    Convert(F.Plane(0), W, F.Plane(1), 2 * F.L.ChromaStride, F.RGB.data(), 3 * W, W, -F.L.Height);
}

// P010 and P016: libyuv takes both as values in the words' high bits.
void PairWords(LayoutFrame &F)
{
    const int W = F.L.Width;
    libyuv::P010ToARGBMatrix(F.Words(0), W, F.Words(1), 2 * F.L.ChromaStride, F.ARGB.data(), 4 * W,
                             &libyuv::kYuvI601Constants, W, -F.L.Height);
}

// Rows of packed pixels, or of luma alone, read from Skip bytes in, into OutBytes a pixel.
template <auto Convert, int OutBytes, int Skip = 0>
void Packed(LayoutFrame &F)
{
    const int W = F.L.Width;
    unsigned char *pOut = OutBytes == 3 ? F.RGB.data() : F.ARGB.data();
    Convert(F.Bytes.data() + Skip, F.L.RowBytes, pOut, OutBytes * W, W, -F.L.Height);
}

// Planar RGB, which stores the G, B and R planes in that order.
void PlanarRGB(LayoutFrame &F)
{
    const int W = F.L.Width;
    libyuv::MergeRGBPlane(F.Plane(2), W, F.Plane(0), W, F.Plane(1), W, F.RGB.data(), 3 * W, W, -F.L.Height);
}

// 10-bit planar RGB narrowed to 8 bits, opaque where there is no alpha plane.
void PlanarRGBWords(LayoutFrame &F)
{
    const int W = F.L.Width;
    libyuv::MergeARGB16To8Plane(F.Words(2), W, F.Words(0), W, F.Words(1), W, nullptr, 0, F.ARGB.data(), 4 * W, W,
                                -F.L.Height, SampleBits(F.L.Format));
}

using Anchor = void (*)(LayoutFrame &);

// The anchor of a layout, or none where libyuv has no whole-frame conversion of it: 4:2:2 and
// 4:4:4 at 12 bits, 14 and 16 bits, big-endian words, 4:1:1, 4:4:0, NV16, NV24, v210 and luma
// alone above 8 bits.
Anchor LibYUVLayoutToRGB(int Format)
{
    switch (Format) {
    case YUV420P10:
        return PlanarWords<libyuv::I010ToARGBMatrix>;
    case YUV422P10:
        return PlanarWords<libyuv::I210ToARGBMatrix>;
    case YUV444P10:
        return PlanarWords<libyuv::I410ToARGBMatrix>;
    case YUV420P12:
        return PlanarWords<libyuv::I012ToARGBMatrix>;
    case NV12:
        return Pairs<libyuv::NV12ToRAW>;
    case NV21:
        return Pairs<libyuv::NV21ToRAW>;
    case P010:
    case P016:
        return PairWords;
    case YUYV:
        return Packed<libyuv::YUY2ToARGB, 4>;
    case UYVY:
        return Packed<libyuv::UYVYToARGB, 4>;
    case YUV400:
        return Packed<libyuv::I400ToARGB, 4>;
    case YUVA444: // the alpha plane is not shown
        return Planar<libyuv::I444ToRAW, 1, 2>;
    case YV12:
        return Planar<libyuv::I420ToRAW, 2, 1>;
    case YV16:
        return Planar<libyuv::I422ToRAW, 2, 1>;
    // RAWToRGB24 reorders 3 bytes into 3 as ours does, where RGB24ToARGB would write 4. For
    // bgr24 (libyuv's "RGB24") it writes our bytes; rgb24 is libyuv's "RAW" already, and as
    // libyuv has no 3-byte conversion that keeps the order, there it swaps R and B.
    case RGB24:
    case BGR24:
        return Packed<libyuv::RAWToRGB24, 3>;
    // libyuv's 4-to-3 byte conversions take B, G, R, A pixels (bgra) and, as ABGRToRAW,
    // R, G, B, A (rgba). Read from one byte in, A, R, G, B (argb) and A, B, G, R (abgr)
    // frames are such pixels, each with the next one's alpha as its fourth byte.
    case RGBA:
        return Packed<libyuv::ABGRToRAW, 3>;
    case BGRA:
        return Packed<libyuv::ARGBToRAW, 3>;
    case ARGB:
        return Packed<libyuv::ABGRToRAW, 3, 1>;
    case ABGR:
        return Packed<libyuv::ARGBToRAW, 3, 1>;
    case GBRP:
        return PlanarRGB;
    case GBRP10:
        return PlanarRGBWords;
    default:
        return nullptr;
    }
}

void LibYUV(benchmark::State &State, BenchSize Size, int Format)
{
    LayoutFrame &F = KeptFor<LayoutFrame>(Size, Format);
    const Anchor Convert = LibYUVLayoutToRGB(Format);
    for (auto _ : State) {
        Convert(F);
        benchmark::ClobberMemory();
    }
}

// Reads the frame once and writes 3 * W * H bytes, with no arithmetic: the frame's bytes go
// into the picture as far as it holds them, any bytes of the frame beyond that are copied
// into a buffer that stays in the first-level cache (read, not written to memory), and a
// memset writes the rest of the picture.
void MemoryBound(benchmark::State &State, BenchSize Size, int Format)
{
    LayoutFrame &F = KeptFor<LayoutFrame>(Size, Format);
    const size_t Read = F.L.FrameBytes, Out = F.RGB.size(), Copied = std::min(Read, Out);
    constexpr size_t Chunk = 16384;
    static unsigned char Sink[Chunk];
    for (auto _ : State) {
        std::memcpy(F.RGB.data(), F.Bytes.data(), Copied);
        for (size_t At = Copied; At < Read; At += Chunk)
            std::memcpy(Sink, F.Bytes.data() + At, std::min(Chunk, Read - At));
        std::memset(F.RGB.data() + Copied, 0, Out - Copied);
        benchmark::ClobberMemory();
    }
}

const char *ShortName(int Format)
{
    switch (Format) {
    case YUV420P10:
        return "420p10";
    case YUV422P10:
        return "422p10";
    case YUV444P10:
        return "444p10";
    case NV12:
        return "nv12";
    case NV21:
        return "nv21";
    case YUYV:
        return "yuyv";
    case UYVY:
        return "uyvy";
    case YUV400:
        return "400";
    default:
        return LayoutOf(Format).FFmpegName;
    }
}

int RegisterAll()
{
    for (const BenchSize &Size : {BenchSizes[0], BenchSizes[1]}) {
        for (int Format = YUV420P10; Format < YUVFormatCount; ++Format) {
            const std::string Group = std::string("layout/") + Size.Name + "/" + ShortName(Format) + "/";
            using Runner = void (*)(benchmark::State &, BenchSize, int);
            for (auto [Name, Function] :
                 {std::pair<const char *, Runner>{"ours", Ours}, {"libyuv", LibYUV}, {"memory bound", MemoryBound}}) {
                if (Function == LibYUV && !LibYUVLayoutToRGB(Format))
                    continue;
                benchmark::RegisterBenchmark((Group + Name).c_str(), Function, Size, Format)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return 0;
}

const int Registered = RegisterAll();

} // namespace
