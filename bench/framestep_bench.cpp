// One frame step at 1080p from the page cache: TYUVReader::Next() (seek, read, convert,
// signal) against the plain fseeko + fread + libyuv; and the view's per-frame copy.
#include "benchframes.h"
#include "yuvreader.h"

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int ClipFrames = 4;

// A clip of random frames in a temporary folder, written once and so in the page cache.
class Clip {
public:
    explicit Clip(int Format)
    {
        const BenchFrame F(Format);
        Path = Folder.filePath(QString("clip%1.yuv").arg(Format));
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly))
            return;
        for (int n = 0; n < ClipFrames; ++n) {
            File.write(reinterpret_cast<const char *>(F.Y.data()), F.Y.size());
            File.write(reinterpret_cast<const char *>(F.U.data()), F.U.size());
            File.write(reinterpret_cast<const char *>(F.V.data()), F.V.size());
        }
        Written = File.error() == QFileDevice::NoError;
    }

    QTemporaryDir Folder;
    QString Path;
    bool Written = false;
};

Clip &ClipOf(int Format)
{
    static Clip Clips[3] = {Clip(YUV420), Clip(YUV422), Clip(YUV444)};
    return Clips[Format];
}

void ReaderStep(benchmark::State &State, int Format)
{
    Clip &C = ClipOf(Format);
    TYUVReader Reader;
    if (!C.Written || Reader.Open(C.Path) != 0) {
        State.SkipWithError("cannot write or open the clip");
        return;
    }
    Reader.SetParams(BenchFrame::W, BenchFrame::H, Format);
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

void FreadLibYUV(benchmark::State &State, int Format)
{
    Clip &C = ClipOf(Format);
    FILE *File = fopen(QFile::encodeName(C.Path).constData(), "rb");
    if (!File) {
        State.SkipWithError("cannot open the clip");
        return;
    }
    BenchFrame F(Format);
    const int ChromaStride = Format == YUV444 ? F.W : F.W / 2;
    const auto Convert = Format == YUV420 ? libyuv::I420ToRAW
                         : Format == YUV422 ? libyuv::I422ToRAW : libyuv::I444ToRAW;
    const off_t FrameBytes = FrameSize(F.W, F.H, Format);
    int Frame = 0;
    for (auto _ : State) {
        Frame = (Frame + 1) % ClipFrames;
        fseeko(File, Frame * FrameBytes, SEEK_SET);
        size_t Got = fread(F.Y.data(), 1, F.Y.size(), File);
        Got += fread(F.U.data(), 1, F.U.size(), File);
        Got += fread(F.V.data(), 1, F.V.size(), File);
        benchmark::DoNotOptimize(Got);
        Convert(F.Y.data(), F.W, F.U.data(), ChromaStride, F.V.data(), ChromaStride, F.RGB.data(),
                3 * F.W, F.W, -F.H);
        benchmark::ClobberMemory();
    }
    fclose(File);
}

// The view keeps its own copy of every frame: one memcpy of a whole 1080p RGB frame
// into a fixed buffer (the copy alone; the widget's repaint is not part of it).
void ViewCopy(benchmark::State &State)
{
    std::vector<unsigned char> Source(3 * BenchFrame::W * BenchFrame::H, 7), Copy(Source.size());
    for (auto _ : State) {
        std::memcpy(Copy.data(), Source.data(), Source.size());
        benchmark::ClobberMemory();
    }
}

int RegisterAll()
{
    for (int Format = YUV420; Format <= YUV444; ++Format) {
        const std::string Group = std::string("step/") + LayoutName(Format) + "/";
        benchmark::RegisterBenchmark((Group + "TYUVReader").c_str(), ReaderStep, Format)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((Group + "fread+libyuv").c_str(), FreadLibYUV, Format)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("view/copy/1080p RGB", ViewCopy)->Unit(benchmark::kMillisecond);
    return 0;
}

const int Registered = RegisterAll();

} // namespace
