#pragma once

#include "layout/yuvlayout.h"

#include <cstdint>

// A frame's own figures, plane by plane, on the samples as the file holds them: 10-bit
// samples as 0 to 1023 (P010's as its ten bits), never narrowed.

// What one plane's samples add up to, and how far they moved from the previous frame's.
struct PlaneFigures {
    int Min = 0;
    int Max = 0;
    uint64_t Sum = 0;
    int64_t Count = 0;
    // The sum of each sample's distance to the same sample of the previous frame; only
    // when there is one.
    bool HasPrevious = false;
    uint64_t AbsDifference = 0;

    double Mean() const { return Count > 0 ? double(Sum) / double(Count) : 0.0; }
    double MeanAbsDifference() const { return Count > 0 ? double(AbsDifference) / double(Count) : 0.0; }
};

// Y, U and V; R, G and B; or Y alone for luma-only layouts. No plane for v210, whose
// samples do not stand alone.
struct FrameFigures {
    int Planes = 0;
    PlaneFigures Plane[3];
};

// The figures of a frame of that layout; pPrevious, the frame before it in the file, or
// null for the first, which has no difference.
FrameFigures FiguresOf(const FrameLayout &Layout, const uint8_t *pFrame, const uint8_t *pPrevious);
