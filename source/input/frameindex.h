#pragma once

#include <cstdint>
#include <vector>

// Where each frame's samples start in a stream of bytes: a file, or what a pipe has
// delivered. Frames that lie a fixed distance apart (raw samples, the usual Y4M file) are
// just the first offset and the distance, however many there are; others are listed.
class FrameIndex
{
public:
    // Raw samples: frames of Stride bytes back to back from the stream's first byte, Count
    // of them whole. Every frame number then has a place: those past the whole frames, so
    // that a stream ending inside a frame shows what it holds of it, and those below 0, at
    // the first frame's.
    void Cut(int64_t Stride, int Count);

    int Count() const { return FrameCount; }

    // Offset of frame Frame's first sample byte; -1 where the index places no frame.
    int64_t SampleOffset(int Frame) const;

protected:
    void Clear();
    // Records the next frame, whose samples start at Sample, past those of the frames
    // before it; may throw std::bad_alloc.
    void Add(int64_t Sample);

private:
    int FrameCount = 0;
    int64_t FirstSample = 0;
    int64_t Stride = 0;
    bool PlacesEveryFrame = false;
    // Empty while the frames lie Stride apart.
    std::vector<int64_t> Offsets;
};
