#pragma once

#include "input/frameindex.h"

#include <cstdint>
#include <cstdio>

// The frame index of a Y4M file, found from its frame lines. Frame lines may carry
// parameters, so frames need not lie a fixed distance apart.
class Y4MFrameIndex : public FrameIndex
{
public:
    // Scans the frame lines from FirstLine (just past the stream header) of a file of
    // FileBytes bytes whose frames carry FrameBytes bytes of samples each. Counts only whole
    // frames (frame line and all samples present) and stops at the first place that is not a
    // frame line; the frames before it stay. Frames past INT_MAX are not counted. Returns
    // false, with no frames, only when memory for the index cannot be had. Reads through
    // the file's descriptor and leaves the FILE position as it was.
    bool Build(FILE *File, int64_t FileBytes, int64_t FirstLine, int FrameBytes);
};
