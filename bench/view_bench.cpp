// What a paint of the view costs on the processor at each zoom: the screen part built from
// the picture through the maps, with the grid from 8 and the samples from 48 screen pixels
// a pixel, for a 1920 x 1080 and a 3840 x 2160 framebuffer. The maps are kept between paints, as the view
// keeps them, so they are made once outside the timing; GL's copy of the finished pixels
// to the screen is the same at every zoom and is not counted.
#include <benchmark/benchmark.h>

#include "pixelgrid.h"
#include "pixelvalues.h"
#include "screenmapping.h"
#include "screenresample.h"
#include "viewplacement.h"
#include "viewzoom.h"

#include <QGuiApplication>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct PictureSize {
    const char *Name;
    int W;
    int H;
};

const PictureSize Sizes[] = {{"2160p", 3840, 2160}, {"4320p", 7680, 4320}};
const PictureSize Views[] = {{"view 1080p", 1920, 1080}, {"view 2160p", 3840, 2160}};

// A zoom as the view would show it: 0 for fit, otherwise zoomed about the view's centre
// from the fitted picture.
struct ZoomCase {
    const char *Name;
    int Level;
    bool Fit;
};

const ZoomCase Zooms[] = {{"fit", 0, true}, {"1:2", -4, false}, {"1:1", 0, false}, {"4:1", 8, false},
                          {"16:1 grid", 16, false}, {"64:1 grid+values", 24, false}};

void Paint(benchmark::State &State, PictureSize View, PictureSize Size, ZoomCase Zoom)
{
    const int ViewW = View.W, ViewH = View.H;
    std::vector<unsigned char> Frame(size_t(Size.W) * Size.H * 3);
    std::mt19937 Rng(1);
    for (auto &Byte : Frame)
        Byte = static_cast<unsigned char>(Rng());
    const ViewPlacement Fit = FitPlacement(ViewW, ViewH, Size.W, Size.H);
    AxisPlacement Across{Fit.X, Fit.Zoom, Size.W, 0, Size.W};
    AxisPlacement Up{Fit.Y, Fit.Zoom, Size.H, 0, Size.H};
    if (!Zoom.Fit) {
        Across = HeldInView(ZoomedAbout(Across, ZoomOfLevel(Zoom.Level), ViewW / 2), ViewW);
        Up = HeldInView(ZoomedAbout(Up, ZoomOfLevel(Zoom.Level), ViewH / 2), ViewH);
    }
    std::vector<int> Columns, Rows;
    MapScreenAxis(ViewW, Across, Columns);
    MapScreenAxis(ViewH, Up, Rows);
    const SampleSource Samples = [](int x, int y) { return std::optional<PixelSamples>({(x + y) & 255, x & 255, y & 255}); };
    std::vector<unsigned char> Screen(size_t(ViewW) * ViewH * 3);
    for (auto _ : State) {
        const ScreenSpan X = SpanShowing(Columns, 0, Size.W);
        const ScreenSpan Y = SpanShowing(Rows, 0, Size.H);
        ResampleToScreen(Frame.data(), Size.W, Columns, Rows, X, Y, Screen.data());
        if (!Zoom.Fit && Across.Zoom >= GridZoom)
            DrawPixelGrid(Columns, Rows, X, Y, Screen.data());
        if (!Zoom.Fit && Across.Zoom >= ValuesZoom)
            DrawPixelValues(Columns, Rows, X, Y, Across.Zoom, Size.H, Samples, Screen.data());
        benchmark::DoNotOptimize(Screen.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The samples are drawn with Qt's fonts, which need an application but no display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication App(argc, argv);
    for (const PictureSize &View : Views)
        for (const PictureSize &Size : Sizes)
            for (const ZoomCase &Zoom : Zooms)
                benchmark::RegisterBenchmark(
                    (std::string("paint/") + View.Name + "/" + Size.Name + "/" + Zoom.Name).c_str(), Paint, View,
                    Size, Zoom)
                    ->Unit(benchmark::kMillisecond)
                    ->Repetitions(9)
                    ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
