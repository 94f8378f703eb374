// Times each frame's own figures over a whole file (FileFigures, as the curve will run it),
// on the cores it may use (taskset chooses them); prints the frames and the wall time:
//   build/bench/ostrel-figures-time FILE WIDTH HEIGHT      (8-bit 4:2:0)
// bench/figures-speed.sh runs it against the comparison report on the same file.
#include "figures/filefigures.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const FrameLayout Layout = MakeFrameLayout(std::atoi(argv[2]), std::atoi(argv[3]), YUV420);
    QElapsedTimer Clock;
    Clock.start();
    FileFigures File;
    Result<void> Started = File.Open(QString::fromLocal8Bit(argv[1]));
    if (Started)
        Started = File.Start(Layout);
    if (!Started) {
        std::fprintf(stderr, "%s\n", qPrintable(Started.Why()));
        return 1;
    }
    // Something of every frame's figures is kept, so that none is left unworked.
    uint64_t Kept = 0;
    FiguresCalls Calls;
    Calls.FrameMeasured = [&](int, const FrameFigures &Figures) { Kept += Figures.Plane[0].AbsDifference; };
    const Result<FiguresFound> Found = File.Run(Calls);
    if (!Found) {
        std::fprintf(stderr, "%s\n", qPrintable(Found.Why()));
        return 1;
    }
    std::printf("%d frames in %.3f s (%llu)\n", Found->Frames, double(Clock.nsecsElapsed()) / 1e9,
                static_cast<unsigned long long>(Kept));
    return 0;
}
