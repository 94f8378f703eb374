#pragma once

#include "base/result.h"
#include "layout/yuvlayout.h"

#include <cstdint>
#include <limits>

// Comparing a frame with its reference, plane by plane, on the samples as the files hold
// them: 10-bit samples as their words, never narrowed, so a difference of one is found.

// One plane of a frame, wherever the layout puts its samples: Count samples of Bytes bytes
// each, Step bytes apart, Width to a row. A 16-bit word is little-endian unless BigEndian,
// and holds its value in its low bits, or shifted up by Shift (P010's words).
struct PlaneSamples {
    const uint8_t *First = nullptr;
    int Step = 1;
    int Bytes = 1;
    int Width = 0;
    int Count = 0;
    bool BigEndian = false;
    int Shift = 0;

    int Height() const { return Width > 0 ? Count / Width : 0; }
    // Bytes, or little-endian words with the value in their low bits, next to each other.
    bool Plain(int SampleBytes) const { return Bytes == SampleBytes && Step == SampleBytes && !BigEndian && Shift == 0; }
    // Plain words at an even address, which can be read as uint16_t (x86 and ARM read
    // them little-endian, as the files hold them).
    bool WordsInPlace() const { return Plain(2) && reinterpret_cast<uintptr_t>(First) % 2 == 0; }
    // Sample i's value.
    int At(int64_t i) const
    {
        const uint8_t *p = First + i * Step;
        if (Bytes == 1)
            return p[0];
        return (BigEndian ? p[0] << 8 | p[1] : p[0] | p[1] << 8) >> Shift;
    }
};

// The planes of a frame of that layout: Y, U and V, or Y alone for luma-only layouts;
// returns how many. With pFrame null, their geometry alone (First null).
int FramePlanes(const FrameLayout &Layout, const uint8_t *pFrame, PlaneSamples Planes[3]);

// What one plane's comparison found.
struct PlaneComparison {
    uint64_t SquaredError = 0;
    int64_t Count = 0;
    int MaxDifference = 0;
    int64_t MaxAt = -1; // the first sample with MaxDifference, when it is above 0
    int64_t Differing = 0;

    double MSE() const { return Count > 0 ? double(SquaredError) / double(Count) : 0.0; }
    bool Identical() const { return Differing == 0; }
};

// A and B hold the same number of samples.
PlaneComparison ComparePlanes(const PlaneSamples &A, const PlaneSamples &B);

// 10·log10(Max² / MSE); infinite for an MSE of 0.
double PSNR(double MSE, int MaxValue);

// The structural similarity of two planes of the same geometry, as video tools measure it:
// 8 x 8 windows every 4 samples, averaged; not a number for a plane smaller than 8 x 8.
double PlaneSSIM(const PlaneSamples &A, const PlaneSamples &B, int MaxValue);

// A whole frame: its planes' comparisons and its luma's SSIM.
struct FrameComparison {
    int Planes = 0;
    PlaneComparison Plane[3];
    double LumaSSIM = std::numeric_limits<double>::quiet_NaN();
    int MaxValue = 0; // the largest sample value of the frames' depth
    bool YUV = false; // the planes are Y, U and V, which a 6:1:1 PSNR weighs

    bool Identical() const;
    // The planes' MSEs weighted by their sizes.
    double CombinedMSE() const;
    // The planes' PSNRs weighted 6:1:1, an identical plane counting as x265 counts it;
    // not a number unless the planes are Y, U and V.
    double PSNR611() const;
};

// One frame's comparison, or the file that did not hold all of its bytes.
struct ComparedFrame {
    FrameComparison Numbers;
    // 0 the file, 1 the reference; -1 when both held the frame.
    int Unread = -1;
};

// Frames of layouts with the same geometry and depth (CheckComparable); the
// luma's SSIM is left not a number unless asked for.
FrameComparison CompareFrames(const FrameLayout &LayoutA, const uint8_t *pA, const FrameLayout &LayoutB,
                              const uint8_t *pB, bool WithSSIM = true);

// Whether two layouts of pictures can be compared sample by sample: the same size, chroma
// positions and depth, however the samples are laid out; fails saying why not.
Result<void> CheckComparable(const FrameLayout &A, const FrameLayout &B);

// The largest sample value of a layout's depth.
int MaxSampleValue(int Format);
