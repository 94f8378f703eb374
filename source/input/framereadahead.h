#pragma once

#include "input/framesequence.h"
#include "base/picturebuffer.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Reads the frames of a sequence one ahead of the caller, on a thread of its own: reading
// the next frame (the page cache's copy, the larger part of comparing files whole)
// overlaps whatever the caller does with the one before, and two files read ahead are
// read side by side.
class FrameReadAhead
{
public:
    // The sequence stays the caller's, and is read by this reader's thread alone until it
    // is destroyed.
    FrameReadAhead(FrameSequence &Frames, int FrameBytes);
    ~FrameReadAhead();
    FrameReadAhead(const FrameReadAhead &) = delete;
    FrameReadAhead &operator=(const FrameReadAhead &) = delete;

    // Makes room for the frames and starts reading; false, with nothing started, when the
    // memory cannot be had.
    bool Start();

    // The next frame, once read, which stays as it is until the following call; null at
    // the end of the sequence, and from then on.
    const uint8_t *Next();
    // Once Next gave null: whether the sequence ended for a read error. Asked here, not of
    // the sequence, which is this reader's thread's while it reads.
    bool Failed() const { return Taken >= 0 && Slots[Taken].Failed; }

private:
    struct Slot {
        PictureBuffer Frame;
        bool Read = false; // holds a frame, or the end
        bool Ended = false;
        bool Failed = false; // ended for a read error
    };
    void ReadAll();

    FrameSequence &Frames;
    const int FrameBytes;
    Slot Slots[2];
    int Taken = -1; // the slot the caller holds
    bool Stopping = false;
    std::mutex Lock;
    std::condition_variable Changed;
    std::thread Reader;
};
