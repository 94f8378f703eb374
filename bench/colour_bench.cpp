// The standard colour choices on whole 4:2:0 frames, 8-bit and 10-bit, at 1080p and 4K,
// converted by ConvertFrameToRGB through each kernel this CPU runs, against libyuv's
// conversion with the same matrix and range in the same run.
#include "benchframes.h"
#include "convert/frameconvert.h"

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <string>
#include <vector>

namespace {

const libyuv::YuvConstants *LibYUVConstants(int Colours)
{
    switch (Colours) {
    case BT601Limited:
        return &libyuv::kYuvI601Constants;
    case BT601Full:
        return &libyuv::kYuvJPEGConstants;
    case BT709Limited:
        return &libyuv::kYuvH709Constants;
    case BT709Full:
        return &libyuv::kYuvF709Constants;
    case BT2020Limited:
        return &libyuv::kYuv2020Constants;
    default:
        return &libyuv::kYuvV2020Constants;
    }
}

void Ours(benchmark::State &State, BenchSize Size, int Format, int Colours, std::string Kernel)
{
    LayoutFrame &F = KeptFor<LayoutFrame>(Size, Format);
    const KernelChoice Choice(Kernel);
    for (auto _ : State) {
        ConvertFrameToRGB(F.L, F.Bytes.data(), PlaneMask(), Colours, F.RGB.data());
        benchmark::ClobberMemory();
    }
}

// 8-bit frames to 3 bytes a pixel like ours; libyuv has no such form for 10-bit, which
// writes 4 bytes a pixel. Bottom row first through a negative height.
void LibYUV(benchmark::State &State, BenchSize Size, int Format, int Colours)
{
    LayoutFrame &F = KeptFor<LayoutFrame>(Size, Format);
    const int W = F.L.Width, H = F.L.Height, C = F.L.ChromaStride;
    const libyuv::YuvConstants *Constants = LibYUVConstants(Colours);
    for (auto _ : State) {
        if (Format == YUV420P10)
            libyuv::I010ToARGBMatrix(F.Words(0), W, F.Words(1), C, F.Words(2), C, F.ARGB.data(), 4 * W, Constants,
                                     W, -H);
        else
            libyuv::I420ToRGB24Matrix(F.Plane(0), W, F.Plane(1), C, F.Plane(2), C, F.RGB.data(), 3 * W, Constants,
                                      W, -H);
        benchmark::ClobberMemory();
    }
}

int RegisterAll()
{
    for (const BenchSize &Size : {BenchSizes[0], BenchSizes[1]}) {
        for (int Format : {int(YUV420), int(YUV420P10)}) {
            for (int Colours = BT601Limited; Colours < ColourChoiceCount; ++Colours) {
                const std::string Group = std::string("colours/") + Size.Name + "/" +
                                          (Format == YUV420 ? "420" : "420p10") + "/" + ColourChoiceNames[Colours] +
                                          "/";
                for (const std::string &Kernel : SupportedConversionKernels())
                    benchmark::RegisterBenchmark((Group + "ours " + Kernel).c_str(), Ours, Size, Format, Colours,
                                                 Kernel)
                        ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark((Group + "libyuv").c_str(), LibYUV, Size, Format, Colours)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    return 0;
}

const int Registered = RegisterAll();

} // namespace
