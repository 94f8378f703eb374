#pragma once

#include "compare/framecompare.h"

// Running totals over the frames of two files compared whole: MSEs and SSIM averaged over
// frames, the identical frames and the first that differs.
struct ComparisonTotals {
    int Frames = 0;
    int Identical = 0;
    int FirstDifferent = -1;
    int Planes = 0;
    double MSE[3] = {0, 0, 0};
    double CombinedMSE = 0;
    double SSIM = 0;
    int SSIMFrames = 0;

    void Add(int Frame, const FrameComparison &C);

    // Averages over the frames added; the PSNR is FFmpeg's, of the averaged MSE.
    double AveragePSNR(int Plane, int MaxValue) const { return PSNR(MSE[Plane] / Frames, MaxValue); }
    double AverageCombinedPSNR(int MaxValue) const { return PSNR(CombinedMSE / Frames, MaxValue); }
    // Not a number when no frame had an SSIM.
    double AverageSSIM() const;
};
