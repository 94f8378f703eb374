#include "benchframes.h"

#include "yuvconvert.h"

#include <random>

BenchFrame::BenchFrame(int Format)
    : Format(Format), Chroma(ChromaPlaneSize(W, H, Format)), Y(W * H), U(Chroma), V(Chroma),
      RGB(3 * W * H)
{
    std::mt19937 Rng(Format + 1);
    for (auto *Plane : {&Y, &U, &V})
        for (unsigned char &Sample : *Plane)
            Sample = static_cast<unsigned char>(Rng());
}

const char *LayoutName(int Format)
{
    static const char *const Names[] = {"420", "422", "444"};
    return Names[Format];
}
