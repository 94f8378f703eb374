// One frame step at 1080p, 4K and 8K from the page cache: TYUVReader::Next() (seek, read,
// convert, signal) against the plain fseeko + fread + libyuv; and the view's per-frame copy.
#include "benchframes.h"
#include "yuvreader.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void ReaderStep(benchmark::State &State, BenchSize Size, int Format)
{
    BenchClip &C = KeptFor<BenchClip>(Size, Format);
    TYUVReader Reader;
    if (!C.Written || Reader.Open(C.Path) != 0) {
        State.SkipWithError("cannot write or open the clip");
        return;
    }
    Reader.SetParams(Size.W, Size.H, Format);
    int Delivered = 0;
    QObject::connect(&Reader, &TYUVReader::NewFrameReady, [&Delivered] { ++Delivered; });
    int Frame = 0;
    for (auto _ : State) {
        if (++Frame < ClipFrames) {
            Reader.Next();
        } else {
            Frame = 0;
            Reader.Start();
        }
    }
    if (Delivered != static_cast<int>(State.iterations()))
        State.SkipWithError("a step delivered no frame");
}

void FreadLibYUV(benchmark::State &State, BenchSize Size, int Format)
{
    BenchClip &C = KeptFor<BenchClip>(Size, Format);
    FILE *File = fopen(QFile::encodeName(C.Path).constData(), "rb");
    if (!File) {
        State.SkipWithError("cannot open the clip");
        return;
    }
    // The clip's frames are copies of the kept frame, so reading into it changes nothing.
    BenchFrame &F = KeptFor<BenchFrame>(Size, Format);
    const off_t FrameBytes = FrameSize(F.W, F.H, Format);
    int Frame = 0;
    for (auto _ : State) {
        Frame = (Frame + 1) % ClipFrames;
        fseeko(File, Frame * FrameBytes, SEEK_SET);
        size_t Got = fread(F.Y.data(), 1, F.Y.size(), File);
        Got += fread(F.U.data(), 1, F.U.size(), File);
        Got += fread(F.V.data(), 1, F.V.size(), File);
        benchmark::DoNotOptimize(Got);
        LibYUVToRGB(F);
        benchmark::ClobberMemory();
    }
    fclose(File);
}

// The view keeps its own copy of every frame: one memcpy of a whole RGB frame into a
// buffer of its own (the copy alone; the widget's repaint is not part of it).
void ViewCopy(benchmark::State &State, BenchSize Size)
{
    std::vector<unsigned char> Source(3 * size_t(Size.W) * Size.H, 7), Copy(Source.size());
    for (auto _ : State) {
        std::memcpy(Copy.data(), Source.data(), Source.size());
        benchmark::ClobberMemory();
    }
}

int RegisterAll()
{
    for (const BenchSize &Size : BenchSizes) {
        for (int Format = YUV420; Format <= YUV444; ++Format) {
            const std::string Group = std::string("step/") + Size.Name + "/" + LayoutName(Format) + "/";
            benchmark::RegisterBenchmark((Group + "TYUVReader").c_str(), ReaderStep, Size, Format)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((Group + "fread+libyuv").c_str(), FreadLibYUV, Size, Format)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((std::string("view/copy/") + Size.Name + " RGB").c_str(), ViewCopy, Size)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

const int Registered = RegisterAll();

} // namespace
