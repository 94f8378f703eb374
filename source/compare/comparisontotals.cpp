#include "compare/comparisontotals.h"

#include <cmath>

void ComparisonTotals::Add(int Frame, const FrameComparison &C)
{
    ++Frames;
    Planes = C.Planes;
    if (C.Identical())
        ++Identical;
    else if (FirstDifferent < 0)
        FirstDifferent = Frame;
    for (int p = 0; p < C.Planes; ++p)
        MSE[p] += C.Plane[p].MSE();
    CombinedMSE += C.CombinedMSE();
    if (!std::isnan(C.LumaSSIM)) {
        SSIM += C.LumaSSIM;
        ++SSIMFrames;
    }
}

double ComparisonTotals::AverageSSIM() const
{
    return SSIMFrames > 0 ? SSIM / SSIMFrames : std::nan("");
}
