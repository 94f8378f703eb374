#pragma once

#include "layout/yuvlayout.h"

#include <functional>

// One frame's samples and the layout they are in.
struct FrameSamples {
    const FrameLayout *Layout = nullptr;
    const unsigned char *Data = nullptr;
};

// What the frame source shows of a frame it read: Left's samples, converted as any frame
// is, and, when Right has samples, Right's from picture column SplitColumn on, converted
// first into RightRGB (3 * W * H bytes).
struct ShownFrame {
    ShownFrame() = default;
    explicit ShownFrame(FrameSamples Whole)
        : Left(Whole)
    {
    }
    ShownFrame(FrameSamples FromLeft, FrameSamples FromRight, int Column, unsigned char *RightPicture)
        : Left(FromLeft), Right(FromRight), SplitColumn(Column), RightRGB(RightPicture)
    {
    }

    FrameSamples Left;
    FrameSamples Right;
    int SplitColumn = 0;
    unsigned char *RightRGB = nullptr;

    // The samples the pixel in column x is shown from.
    const FrameSamples &At(int x) const { return Right.Data && x >= SplitColumn ? Right : Left; }
};

// Puts other samples in the place of frame Frame, which pFrame holds in Layout; the
// samples it names stay valid until its next call.
using FrameFilter = std::function<ShownFrame(int Frame, const FrameLayout &Layout, const unsigned char *pFrame)>;

// Copies columns SplitColumn to W - 1 of a W x H RGB picture (3 bytes a pixel) from From into Into.
void CopyColumnsFrom(const unsigned char *From, int W, int H, int SplitColumn, unsigned char *Into);
