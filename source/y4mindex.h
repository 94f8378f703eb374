#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Where each frame's samples start in a Y4M file. Frame lines may carry parameters, so
// frames need not lie a fixed distance apart; when they do (the usual case) the index is
// just the first offset and the distance, whatever the file's size.
class Y4MFrameIndex
{
public:
    // Scans the frame lines from FirstLine (just past the stream header) of a file of
    // FileBytes bytes whose frames carry FrameBytes bytes of samples each. Counts only whole
    // frames (frame line and all samples present) and stops at the first place that is not a
    // frame line; the frames before it stay. Frames past INT_MAX are not counted. Returns
    // false, with no frames, only when memory for the index cannot be had. Reads through
    // the file's descriptor and leaves the FILE position as it was.
    bool Build(FILE *File, int64_t FileBytes, int64_t FirstLine, int FrameBytes);

    int Count() const { return FrameCount; }

    // File offset of frame Frame's first sample byte; -1 for a frame outside 0..Count()-1.
    int64_t SampleOffset(int Frame) const;

private:
    void Clear();
    // Records a frame whose line of LineBytes ends at Sample; may throw std::bad_alloc.
    void Add(int64_t Sample, int LineBytes, int FrameBytes);

    int FrameCount = 0;
    int64_t FirstSample = 0;
    int FirstLineBytes = 0;
    int64_t Stride = 0;
    // Empty while every frame line has the first one's length.
    std::vector<int64_t> Offsets;
};
