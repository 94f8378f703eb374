#pragma once

#include "compare/framecompare.h"

// Running totals over the frames of two files compared whole: MSEs, PSNRs and SSIM averaged
// over frames, the identical frames and the first that differs.
struct ComparisonTotals {
    int Frames = 0;
    int Identical = 0;
    int FirstDifferent = -1;
    int Planes = 0;
    double MSE[3] = {0, 0, 0};
    double CombinedMSE = 0;
    double SSIM = 0;
    int SSIMFrames = 0;
    bool YUV = false;
    double FramesPSNR = 0;    // the frames' PSNRs over all planes, each at most x264's ceiling
    double FramesPSNR611 = 0; // the frames' 6:1:1 PSNRs

    void Add(int Frame, const FrameComparison &C);

    // Averages over the frames added; the PSNR is FFmpeg's, of the averaged MSE.
    double AveragePSNR(int Plane, int MaxValue) const { return PSNR(MSE[Plane] / Frames, MaxValue); }
    double AverageCombinedPSNR(int MaxValue) const { return PSNR(CombinedMSE / Frames, MaxValue); }
    // The planes' PSNRs of their averaged MSEs weighted 6:1:1: infinite when a plane is
    // identical in every frame, as FFmpeg's are; not a number unless the planes are Y, U and V.
    double AveragePSNR611(int MaxValue) const;
    // The mean of the frames' PSNRs, over all planes as x264 gives it and 6:1:1 as x265 does.
    double MeanFramePSNR() const { return FramesPSNR / Frames; }
    double MeanFramePSNR611() const { return FramesPSNR611 / Frames; }
    // Not a number when no frame had an SSIM.
    double AverageSSIM() const;
};
