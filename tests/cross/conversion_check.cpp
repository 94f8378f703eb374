// The conversion's proofs without Qt, for CPUs this machine only emulates
// (tools/cross-aarch64.sh): every 8-bit triple, frames of every layout at awkward sizes
// against the layouts' reference, for the classic formula and each standard colour choice,
// through every kernel the CPU runs. One line per check, then "N passed, M failed"; exits 1
// on a failure. Built with -ffp-contract=off, as conversion_reference.h asks.

#include "convert/frameconvert.h"
#include "kernels/kerneltarget.h"
#include "layout_reference.h"
#include "standard_reference.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Tally {
    int Passed = 0;
    int Failed = 0;

    // Check returns what went wrong, empty when it holds.
    void Run(const std::string &Name, const std::function<std::string()> &Check)
    {
        const std::string Failure = Check();
        if (Failure.empty()) {
            ++Passed;
            std::printf("PASS %s\n", Name.c_str());
        } else {
            ++Failed;
            std::printf("FAIL %s: %s\n", Name.c_str(), Failure.c_str());
        }
        std::fflush(stdout);
    }
};

// Whether Got is what frame F with the mask must convert to; empty when it is.
using FrameCheck = std::function<std::string(const Geometry &G, const Bytes &F, PlaneMask Mask, const Bytes &Got)>;

std::string Rgb(const unsigned char *p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

std::string SamplesName(int Y, int U, int V)
{
    return "Y " + std::to_string(Y) + ", U " + std::to_string(U) + ", V " + std::to_string(V);
}

std::string ClassicBytes(const Geometry &G, const Bytes &F, PlaneMask Mask, const Bytes &Got)
{
    std::string Failure;
    VisitReferenceSamples(G, F, Mask, false, [&](int Y, int U, int V, size_t At) {
        unsigned char Expected[3];
        ReferencePixel(Y, U, V, Expected);
        if (Failure.empty() && std::memcmp(&Got[At], Expected, 3) != 0)
            Failure = SamplesName(Y, U, V) + ": got " + Rgb(&Got[At]) + ", expected " + Rgb(Expected);
    });
    return Failure;
}

FrameCheck StandardRounding(int Colours)
{
    return [Colours](const Geometry &G, const Bytes &F, PlaneMask Mask, const Bytes &Got) {
        const ReferenceColours R = ReferenceColoursOf(Colours, SampleBits(G.Format));
        std::string Failure;
        VisitReferenceSamples(G, F, Mask, true, [&](int Y, int U, int V, size_t At) {
            double Values[3];
            ReferenceStandardValues(R, Y, U, V, Values);
            for (int c = 0; c < 3 && Failure.empty(); ++c)
                if (!RoundsTo(Values[c], Got[At + c]))
                    Failure = SamplesName(Y, U, V) + ": channel " + std::to_string(c) + " is " +
                              std::to_string(Got[At + c]) + " for " + std::to_string(Values[c]);
        });
        return Failure;
    };
}

// RGB layouts show their bytes under every colour choice.
std::string RGBBytes(const Geometry &G, const Bytes &F, PlaneMask Mask, const Bytes &Got)
{
    const Bytes Expected = ReferenceConvert(G, F, Mask);
    const auto Diff = std::mismatch(Got.begin(), Got.end(), Expected.begin());
    if (Diff.first == Got.end())
        return std::string();
    const size_t At = size_t(Diff.first - Got.begin()) / 3 * 3;
    return "pixel byte " + std::to_string(At) + ": got " + Rgb(&Got[At]) + ", expected " + Rgb(&Expected[At]);
}

FrameCheck ChecksOf(int Colours)
{
    const FrameCheck YUV = Colours == ClassicColours ? FrameCheck(ClassicBytes) : StandardRounding(Colours);
    return [YUV](const Geometry &G, const Bytes &F, PlaneMask Mask, const Bytes &Got) {
        return IsRGBLayout(G.Format) ? RGBBytes(G, F, Mask, Got) : YUV(G, F, Mask, Got);
    };
}

std::string Convert(const Geometry &G, const Bytes &F, PlaneMask Mask, int Colours)
{
    Bytes Got(3 * size_t(G.W) * G.H, 0xA5);
    const ChromaRounding Rounding = G.Up ? ChromaRounding::Up : ChromaRounding::Down;
    ConvertFrameToRGB(MakeFrameLayout(G.W, G.H, G.Format, Rounding), F.data(), Mask, Colours, Got.data());
    return ChecksOf(Colours)(G, F, Mask, Got);
}

// Frame F with every mask from FirstMask on.
std::string EveryMask(const Geometry &G, const Bytes &F, int Colours, int FirstMask)
{
    for (int Bits = FirstMask; Bits < 8; ++Bits) {
        const std::string Failure = Convert(G, F, MaskOf(Bits), Colours);
        if (!Failure.empty())
            return "mask " + std::to_string(Bits) + ": " + Failure;
    }
    return std::string();
}

void PutSample(const Geometry &G, Bytes &F, size_t i, int Value)
{
    if (G.SampleBytes == 1) {
        F[i] = static_cast<unsigned char>(Value);
    } else {
        F[2 * i] = static_cast<unsigned char>(Value & 0xFF);
        F[2 * i + 1] = static_cast<unsigned char>(Value >> 8);
    }
}

// Every Y of the depth with every (U, V) pair on a grid of Step: frames of 4:4:4 (8- or
// 10-bit), one per Y, with U along the rows and V down the columns.
std::string EveryTriple(int Format, int Step, int Colours)
{
    const int Max = (1 << SampleBits(Format)) - 1, Side = Max / Step + 1;
    const Geometry G = GeometryOf(Side, Side, Format, ChromaRounding::Down);
    Bytes F(G.FrameBytes);
    const size_t Pixels = size_t(Side) * Side;
    for (size_t i = 0; i < Pixels; ++i) {
        PutSample(G, F, Pixels + i, int(i % Side) * Step);
        PutSample(G, F, 2 * Pixels + i, int(i / Side) * Step);
    }
    for (int Y = 0; Y <= Max; ++Y) {
        for (size_t i = 0; i < Pixels; ++i)
            PutSample(G, F, i, Y);
        const std::string Failure = Convert(G, F, PlaneMask(), Colours);
        if (!Failure.empty())
            return Failure;
    }
    return std::string();
}

std::string RandomFrames(int Format, int W, int H, ChromaRounding Rounding, int Colours)
{
    const Geometry G = GeometryOf(W, H, Format, Rounding);
    return EveryMask(G, RandomFrame(G, unsigned(W * 7919 + H * 31 + Format)), Colours, W * H > 100000 ? 7 : 0);
}

// Most chroma positions of an 8-bit planar frame hold the one pair whose green depends on
// Y through the double rounding, with Y around the values it affects; random samples almost
// never hold it.
std::string RoundingException(int Format, int W, int H)
{
    const Geometry G = GeometryOf(W, H, Format, ChromaRounding::Down);
    Bytes F(G.FrameBytes);
    std::mt19937 Rng(unsigned(W + H + Format));
    const size_t Luma = size_t(W) * H;
    for (size_t i = 0; i < Luma; ++i)
        F[i] = static_cast<unsigned char>(92 + Rng() % 86);
    for (size_t k = 0; k < size_t(G.C); ++k) {
        const bool Exception = k % 5 != 3;
        F[Luma + k] = static_cast<unsigned char>(Exception ? 30 : Rng());
        F[Luma + G.C + k] = static_cast<unsigned char>(Exception ? 238 : Rng());
    }
    return EveryMask(G, F, ClassicColours, 7);
}

// Outside x86-64 the portable kernel runs alone; everywhere it comes last.
std::string KernelList()
{
    const std::vector<std::string> Names = SupportedConversionKernels();
    if (!Names.empty() && Names.back() == "portable" && (KERNEL_X86_64 || Names.size() == 1))
        return std::string();
    std::string Listed = "unexpected kernels:";
    for (const std::string &Name : Names)
        Listed += " " + Name;
    return Listed;
}

struct Size {
    int W, H;
};

std::string SizeName(int Format, Size S)
{
    return std::string(LayoutOf(Format).Name) + " " + std::to_string(S.W) + "x" + std::to_string(S.H);
}

void RunKernelChecks(Tally &T, const std::string &Kernel)
{
    const std::string Classic = Kernel + ": classic ";
    T.Run(Classic + "every 8-bit triple", [] { return EveryTriple(YUV444, 1, ClassicColours); });
    // Odd sizes; a width past the 2048-pixel segments; rows unpacked in blocks of about
    // 32768 samples, so 2053 x 37 makes blocks of 14, 14 and 9 rows, 16384 x 3 of 2 and 1.
    const Size Sizes[] = {{1, 1}, {3, 1}, {5, 2}, {2, 2}, {67, 33}, {175, 145}, {2053, 37}, {16384, 3}, {10923, 5}};
    for (int Format = 0; Format < YUVFormatCount; ++Format)
        for (const Size &S : Sizes)
            T.Run(Classic + SizeName(Format, S),
                  [=] { return RandomFrames(Format, S.W, S.H, ChromaRounding::Down, ClassicColours); });
    // Y4M files round the chroma planes up.
    for (const int Format : {YUV420, YUV422, YUV420P10, YUV422P10})
        for (const Size &S : {Size{1, 1}, Size{5, 3}, Size{175, 145}, Size{2053, 37}})
            T.Run(Classic + SizeName(Format, S) + " rounded up",
                  [=] { return RandomFrames(Format, S.W, S.H, ChromaRounding::Up, ClassicColours); });
    // Odd 4K, whose output is streamed where the CPU can, once for each way of unpacking.
    for (const int Format : {YUV420, YUV422P10, NV21, UYVY})
        T.Run(Classic + SizeName(Format, {3841, 2161}),
              [=] { return RandomFrames(Format, 3841, 2161, ChromaRounding::Down, ClassicColours); });
    for (int Format = YUV420; Format <= YUV444; ++Format)
        for (const Size &S : {Size{131, 7}, Size{2053, 9}})
            T.Run(Classic + "rounding exception " + SizeName(Format, S),
                  [=] { return RoundingException(Format, S.W, S.H); });

    for (int Colours = BT601Limited; Colours <= BT2020Full; ++Colours) {
        const std::string Standard = Kernel + ": " + ColourChoiceNames[Colours] + " ";
        T.Run(Standard + "every 8-bit triple", [=] { return EveryTriple(YUV444, 1, Colours); });
        // Every luma with chroma from 0 to 1023 in steps of 31.
        T.Run(Standard + "10-bit triples", [=] { return EveryTriple(YUV444P10, 31, Colours); });
        for (int Format = 0; Format < YUVFormatCount; ++Format)
            for (const Size &S : {Size{1, 1}, Size{5, 2}, Size{175, 145}, Size{2051, 3}})
                T.Run(Standard + SizeName(Format, S),
                      [=] { return RandomFrames(Format, S.W, S.H, ChromaRounding::Down, Colours); });
    }
}

} // namespace

int main()
{
    Tally T;
    T.Run("kernel list", KernelList);
    for (const std::string &Kernel : SupportedConversionKernels()) {
        if (UseConversionKernel(Kernel))
            RunKernelChecks(T, Kernel);
        else
            T.Run(Kernel, [] { return std::string("refused"); });
    }
    std::printf("%d passed, %d failed\n", T.Passed, T.Failed);
    return T.Failed == 0 ? 0 : 1;
}
