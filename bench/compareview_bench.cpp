// One frame step at 1080p, 4K and 8K from the page cache with a reference open: the frame
// source's step with each picture of the comparison and the numbers, against the step alone.
#include "benchframes.h"
#include "compare/comparisonview.h"
#include "yuvreader.h"

#include <benchmark/benchmark.h>

namespace {

// What is shown and measured of each frame; Picture none for the file with no reference.
struct Shown {
    const char *Name;
    std::optional<ComparedPicture> Picture;
    bool Numbers;
    bool SSIM;
};

const Shown Cases[] = {
    {"file alone", std::nullopt, false, false},
    {"difference", ComparedPicture::Difference, false, false},
    {"difference+numbers", ComparedPicture::Difference, true, false},
    {"difference+numbers+SSIM", ComparedPicture::Difference, true, true},
    {"split+numbers+SSIM", ComparedPicture::Split, true, true},
};

void ComparedStep(benchmark::State &State, BenchSize Size, Shown What)
{
    BenchClip &C = KeptFor<BenchClip>(Size, YUV420);
    TYUVReader Reader;
    if (!C.Written || Reader.Open(C.Path) != 0) {
        State.SkipWithError("cannot write or open the clip");
        return;
    }
    Reader.SetParams(Size.W, Size.H, YUV420);
    // The clip is its own reference: the work is the same whatever the samples.
    ComparisonView View;
    if (What.Picture) {
        if (!View.Reference.Open(C.Path) || !View.FitTo(Reader.GetLayout())) {
            State.SkipWithError("cannot open the reference");
            return;
        }
        View.Show(*What.Picture);
        View.SetSplitColumn(Size.W / 2);
        View.Measure(What.Numbers, What.SSIM);
        Reader.SetFrameFilter([&View](int Frame, const FrameLayout &Layout, const unsigned char *pFrame) {
            return View.Filter(Frame, Layout, pFrame);
        });
    }
    int Frame = 0;
    for (auto _ : State) {
        if (++Frame < ClipFrames) {
            Reader.Next();
        } else {
            Frame = 0;
            Reader.Start();
        }
    }
}

int RegisterAll()
{
    for (const BenchSize &Size : BenchSizes) {
        for (const Shown &What : Cases)
            benchmark::RegisterBenchmark((std::string("compare/") + Size.Name + "/420/" + What.Name).c_str(),
                                         ComparedStep, Size, What)
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}

const int Registered = RegisterAll();

} // namespace
