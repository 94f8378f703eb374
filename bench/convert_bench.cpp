// One frame of 1080p, 4K or 8K converted to bottom-row-first R, G, B: every kernel of ours,
// with all planes and with masks, against libyuv, libswscale and the memory bound.
#include "benchframes.h"
#include "convert/yuvconvert.h"

#include <benchmark/benchmark.h>
extern "C" {
#include <libswscale/swscale.h>
}

#include <cstring>
#include <string>

namespace {

// Times one kernel under one plane mask. Choice switches the conversion to that kernel for this
// function's scope, and its destructor puts the previous one back on each way out, the skip
// included, so benchmarks run in random order don't inherit it.
void Ours(benchmark::State &State, BenchSize Size, int Format, std::string Kernel, PlaneMask Mask)
{
    BenchFrame &F = KeptFor<BenchFrame>(Size, Format);
    const KernelChoice Choice(Kernel);
    if (!Choice.Supported()) {
        State.SkipWithError("kernel not supported here");
        return;
    }
    for (auto _ : State) {
        ConvertYUVToRGB(F.Y.data(), F.U.data(), F.V.data(), F.W, F.H, Format, Mask, F.RGB.data());
        // Makes the compiler treat the RGB buffer as read, so the conversion's writes cannot be
        // dropped as unused.
        benchmark::ClobberMemory();
    }
}

void LibYUV(benchmark::State &State, BenchSize Size, int Format)
{
    BenchFrame &F = KeptFor<BenchFrame>(Size, Format);
    for (auto _ : State) {
        LibYUVToRGB(F);
        benchmark::ClobberMemory();
    }
}

void SwScale(benchmark::State &State, BenchSize Size, int Format, int Flags)
{
    BenchFrame &F = KeptFor<BenchFrame>(Size, Format);
    const AVPixelFormat Source = Format == YUV420 ? AV_PIX_FMT_YUV420P
                                 : Format == YUV422 ? AV_PIX_FMT_YUV422P : AV_PIX_FMT_YUV444P;
    // Created once, ahead of the loop, so that setting up the scaler is not part of the timed
    // work.
    SwsContext *Context = sws_getContext(F.W, F.H, Source, F.W, F.H, AV_PIX_FMT_RGB24, Flags,
                                         nullptr, nullptr, nullptr);
    if (!Context) {
        State.SkipWithError("sws_getContext failed");
        return;
    }
    const int ChromaStride = Format == YUV444 ? F.W : F.W / 2;
    const uint8_t *const Planes[3] = {F.Y.data(), F.U.data(), F.V.data()};
    const int Strides[3] = {F.W, ChromaStride, ChromaStride};
    // Bottom row first: start at the last row and step backwards.
    uint8_t *const Out[1] = {F.RGB.data() + 3 * size_t(F.W) * (F.H - 1)};
    // At 1080p the output starts at byte 3 * 1920 * 1079 = 6215040 and each row steps back 5760
    // bytes, so the last source row lands at byte 0.
    const int OutStride[1] = {-3 * F.W};
    for (auto _ : State) {
        sws_scale(Context, Planes, Strides, 0, F.H, Out, OutStride);
        benchmark::ClobberMemory();
    }
    sws_freeContext(Context);
}

// Reads the frame once and writes as many bytes as a conversion does, with no arithmetic.
void MemoryBound(benchmark::State &State, BenchSize Size, int Format)
{
    BenchFrame &F = KeptFor<BenchFrame>(Size, Format);
    const size_t Luma = F.Y.size(), Chroma = F.U.size(), Out = F.RGB.size();
    for (auto _ : State) {
        unsigned char *p = F.RGB.data();
        std::memcpy(p, F.Y.data(), Luma);
        std::memcpy(p + Luma, F.U.data(), Chroma);
        std::memcpy(p + Luma + Chroma, F.V.data(), Chroma);
        // Tops the output up to the size of an RGB frame. At 1080p 4:2:0 the planes give 2073600 +
        // 2 * 518400 = 3110400 of 6220800 bytes, leaving 3110400 to set; at 4:4:4 the planes fill
        // it and nothing is left.
        std::memset(p + Luma + 2 * Chroma, 0, Out - Luma - 2 * Chroma);
        benchmark::ClobberMemory();
    }
}

PlaneMask MaskOf(bool Y, bool U, bool V)
{
    PlaneMask M;
    M.Y = Y;
    M.U = U;
    M.V = V;
    return M;
}

// Takes the arguments by value because the benchmark runs long after RegisterAll has returned: the
// size and the kernel's name must be copies, not references to its loop variables.
template <typename Function, typename... Args>
void Register(const std::string &Name, Function F, Args... A)
{
    benchmark::RegisterBenchmark(Name.c_str(), F, A...)->Unit(benchmark::kMillisecond);
}

// Names end in a variant after the last slash, and the summary table groups by all that comes
// before it. The libyuv entry in each group is therefore what its other entries are measured
// against, and a slash inside a variant's name would split it from them.
int RegisterAll()
{
    for (const BenchSize &Size : BenchSizes) {
        for (int Format = YUV420; Format <= YUV444; ++Format) {
            const std::string Group = std::string("convert/") + Size.Name + "/" + LayoutName(Format) + "/";
            for (const std::string &Kernel : SupportedConversionKernels())
                Register(Group + Kernel, Ours, Size, Format, Kernel, PlaneMask());
            // The masked runs use just the first kernel in the list, which must not be empty for
            // front() to be valid.
            const std::string Fastest = SupportedConversionKernels().front();
            Register(Group + Fastest + " Y only", Ours, Size, Format, Fastest, MaskOf(true, false, false));
            Register(Group + Fastest + " U+V only", Ours, Size, Format, Fastest, MaskOf(false, true, true));
            Register(Group + Fastest + " U off", Ours, Size, Format, Fastest, MaskOf(true, false, true));
            Register(Group + "libyuv", LibYUV, Size, Format);
            Register(Group + "swscale point", SwScale, Size, Format, SWS_POINT);
            Register(Group + "swscale fast bilinear", SwScale, Size, Format, SWS_FAST_BILINEAR);
            Register(Group + "memory bound", MemoryBound, Size, Format);
        }
    }
    return 0;
}

// Initialising this constant registers the benchmarks before main runs. No frame is allocated at
// that point, since KeptFor is called only inside the benchmark functions.
const int Registered = RegisterAll();

} // namespace
