// Finding a 1080p file's offset from its reference over ±30 frames, from the page cache:
// 61 offsets, each scored on 30 pairs of frames' luma.
#include "benchframes.h"
#include "compare/filecomparison.h"
#include "compare/offsetsearch.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Enough frames that every offset within ±30 pairs its 30.
constexpr int OffsetClipFrames = 60;

void FindOffset1080p(benchmark::State &State)
{
    const FrameLayout Layout = MakeFrameLayout(1920, 1080, YUV420);
    QTemporaryDir Folder;
    QFile Clip(Folder.filePath("clip.yuv"));
    std::mt19937_64 Random(1);
    std::vector<uint64_t> Frame(size_t(Layout.FrameBytes) / sizeof(uint64_t));
    bool Written = Clip.open(QIODevice::WriteOnly);
    for (int f = 0; Written && f < OffsetClipFrames; ++f) {
        for (uint64_t &Word : Frame)
            Word = Random();
        const qint64 Bytes = qint64(Frame.size() * sizeof(uint64_t));
        Written = Clip.write(reinterpret_cast<const char *>(Frame.data()), Bytes) == Bytes;
    }
    Clip.close();
    // The clip is its own reference: the work is the same whatever the samples.
    FileComparison Pair;
    if (!Written || !Pair.Open(Clip.fileName(), Clip.fileName()) || !Pair.Start(Layout, Layout) || !Pair.MappedFile(0)) {
        State.SkipWithError("cannot write or map the clip");
        return;
    }
    for (auto _ : State) {
        const Result<OffsetFound> Found = FindOffset(*Pair.MappedFile(0), Layout, *Pair.MappedFile(1), Layout, OffsetSearch());
        if (!Found || Found->Best.Offset != 0) {
            State.SkipWithError("the offset was not found");
            return;
        }
    }
}

BENCHMARK(FindOffset1080p)->Name("findoffset/1080p/420/range30")->Unit(benchmark::kMillisecond);

} // namespace
