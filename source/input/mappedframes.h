#pragma once

#include "input/framesequence.h"
#include "input/mappingguard.h"
#include "input/y4mindex.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// The whole frames of a raw or Y4M file where they lie in a mapping of it, so that they are
// compared without being copied, in any order and by any number of threads. A file cut
// short while mapped loses the frames past its new end: reading them finds zeros, never a
// fault, and Held says they were lost.
class MappedFrames
{
public:
    MappedFrames() = default;
    ~MappedFrames();
    MappedFrames(const MappedFrames &) = delete;
    MappedFrames &operator=(const MappedFrames &) = delete;

    // Maps the file Sequence has open (it stays open while mapped) and places its frames of
    // FrameBytes bytes of samples each, after its Y4M header and frame lines if it has them;
    // false, with nothing mapped, where the file cannot be mapped (an empty file, a file
    // system that refuses) or guarded, or its index has no memory: then read it instead.
    bool Map(const FrameSequence &Sequence, int FrameBytes);

    int Count() const { return Index.Count(); }
    // Frame Frame's samples, 0 <= Frame < Count().
    const uint8_t *Frame(int Frame) const { return Start + Index.SampleOffset(Frame); }
    // After frame Frame was read: whether the file held all of it throughout, that is no
    // read found any of it gone, and the file still reaches past it.
    bool Held(int Frame) const;
    // After frame Frame was read, when no one reads it again: drops the mapping of its
    // pages, so that the threads that read the frames share that work instead of leaving
    // it all to the one that unmaps the file (half the time, at 1080p on many cores).
    void Release(int Frame) const;

private:
    void Unmap();

    const uint8_t *Start = nullptr;
    size_t Size = 0;
    int Descriptor = -1;
    int FrameBytes = 0;
    Y4MFrameIndex Index;
    std::optional<GuardedRange> Guard;
};
