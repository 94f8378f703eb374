// Whole frames of the 10-bit, semi-planar, packed and luma-only layouts and of every later
// one at 1080p and 4K, converted by ConvertFrameToRGB (unpacking included, fastest kernel),
// against the memory bound of the layout and, for the first layouts, libyuv's nearest
// function.
#include "benchframes.h"
#include "frameconvert.h"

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

// libyuv's nearest conversion, bottom row first through a negative height like ours. Only
// NV12 and NV21 have an R, G, B form there; the others write 4 bytes a pixel (ARGB).
void LibYUVLayoutToRGB(LayoutFrame &F)
{
    const int W = F.L.Width, H = F.L.Height, C = F.L.ChromaStride;
    unsigned char *pARGB = F.ARGB.data();
    switch (F.L.Format) {
    case YUV420P10:
        libyuv::I010ToARGB(F.Words(0), W, F.Words(1), C, F.Words(2), C, pARGB, 4 * W, W, -H);
        break;
    case YUV422P10:
        libyuv::I210ToARGB(F.Words(0), W, F.Words(1), C, F.Words(2), C, pARGB, 4 * W, W, -H);
        break;
    case YUV444P10:
        // This libyuv has no I410ToARGB, only the form with the matrix named.
        libyuv::I410ToARGBMatrix(F.Words(0), W, F.Words(1), C, F.Words(2), C, pARGB, 4 * W,
                                 &libyuv::kYuvI601Constants, W, -H);
        break;
    case NV12:
        libyuv::NV12ToRAW(F.Plane(0), W, F.Plane(1), 2 * C, F.RGB.data(), 3 * W, W, -H);
        break;
    case NV21:
        libyuv::NV21ToRAW(F.Plane(0), W, F.Plane(1), 2 * C, F.RGB.data(), 3 * W, W, -H);
        break;
    case YUYV:
        libyuv::YUY2ToARGB(F.Plane(0), 4 * C, pARGB, 4 * W, W, -H);
        break;
    case UYVY:
        libyuv::UYVYToARGB(F.Plane(0), 4 * C, pARGB, 4 * W, W, -H);
        break;
    default:
        libyuv::I400ToARGB(F.Plane(0), W, pARGB, 4 * W, W, -H);
        break;
    }
}

void LibYUV(benchmark::State &State, BenchSize Size, int Format)
{
    LayoutFrame &F = KeptFor<LayoutFrame>(Size, Format);
    for (auto _ : State) {
        LibYUVLayoutToRGB(F);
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
    const size_t Read = F.Bytes.size(), Out = F.RGB.size(), Copied = std::min(Read, Out);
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
                // The later layouts are measured against their memory bound alone.
                if (Function == LibYUV && Format > YUV400)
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
