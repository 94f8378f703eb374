/*
 * Adds each compared frame's numbers to running sums, which the averages divide by a frame count
 * only when asked.
 */
#include "compare/comparisontotals.h"

#include "compare/psnrconventions.h"

#include <algorithm>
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
    YUV = C.YUV;
    // An identical frame's PSNR is infinite, and without the ceiling one such frame would make the
    // whole mean infinite.
    FramesPSNR += std::min(PSNR(C.CombinedMSE(), C.MaxValue), X264CeilingDecibels);
    FramesPSNR611 += C.PSNR611();
    // One NaN would spoil the sum for good, so SSIM keeps its own frame count.
    if (!std::isnan(C.LumaSSIM)) {
        SSIM += C.LumaSSIM;
        ++SSIMFrames;
    }
}

double ComparisonTotals::AverageSSIM() const
{
    return SSIMFrames > 0 ? SSIM / SSIMFrames : std::nan("");
}

double ComparisonTotals::AveragePSNR611(int MaxValue) const
{
    if (!YUV)
        return std::nan("");
    return Weighted611(AveragePSNR(0, MaxValue), AveragePSNR(1, MaxValue), AveragePSNR(2, MaxValue));
}
