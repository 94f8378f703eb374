/*
 * Frames are placed by arithmetic while they lie evenly, and from a list of offsets once one does
 * not.
 */
#include "input/frameindex.h"

#include <algorithm>

void FrameIndex::Cut(int64_t NewStride, int Count)
{
    Clear();
    Stride = NewStride;
    FrameCount = Count;
    PlacesEveryFrame = true;
}

void FrameIndex::Clear()
{
    FrameCount = 0;
    FirstSample = 0;
    Stride = 0;
    PlacesEveryFrame = false;
    // Swapping with a new vector gives the memory back, which clear() would keep.
    std::vector<int64_t>().swap(Offsets);
}

void FrameIndex::Add(int64_t Sample)
{
    if (FrameCount == 0) {
        FirstSample = Sample;
    } else if (FrameCount == 1) {
        // The first two frames set the distance: after 10, 110 and 210, a frame at 310 needs no
        // list, while one at 315 makes it 10, 110, 210, 315.
        Stride = Sample - FirstSample;
    } else if (Offsets.empty() && Sample != FirstSample + FrameCount * Stride) {
        // The first frame out of step: from here on every frame has its own offset.
        Offsets.reserve(size_t(FrameCount) + 1);
        for (int Frame = 0; Frame < FrameCount; ++Frame)
            Offsets.push_back(FirstSample + Frame * Stride);
    }
    if (!Offsets.empty())
        Offsets.push_back(Sample);
    ++FrameCount;
}

int64_t FrameIndex::SampleOffset(int Frame) const
{
    if (PlacesEveryFrame)
        return FirstSample + std::max(Frame, 0) * Stride;
    if (Frame < 0 || Frame >= FrameCount)
        return -1;
    return Offsets.empty() ? FirstSample + Frame * Stride : Offsets[size_t(Frame)];
}
