#pragma once

#include "compare/framecompare.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// One frame's comparison, or the file that did not hold all of its bytes.
struct ComparedFrame {
    FrameComparison Numbers;
    // 0 the file, 1 the reference; -1 when both held the frame.
    int Unread = -1;
};

// Frames 0 to Frames - 1 compared on a thread for each core the process may run on, at
// most a few per thread ahead of the frame the caller takes next, and taken in frame order.
class FramesInParallel
{
public:
    // Compare fills the comparison of one frame; it is called on the workers, for any
    // frame in any order, and must be safe to call on several at once.
    using CompareFrame = std::function<void(int Frame, ComparedFrame &Into)>;

    FramesInParallel(int Frames, CompareFrame Compare);
    // Stops the workers once each has finished the frame it is comparing.
    ~FramesInParallel();
    FramesInParallel(const FramesInParallel &) = delete;
    FramesInParallel &operator=(const FramesInParallel &) = delete;

    // The next frame in order, once compared, which stays as it is until the following
    // call; null past the last.
    const ComparedFrame *Next();

private:
    struct Slot {
        ComparedFrame Frame;
        bool Ready = false;
    };
    void Work();

    const int Frames;
    const CompareFrame Compare;
    std::vector<Slot> Window; // frame f in slot f % size
    int Taken = -1;           // the frame the caller holds
    int Claimed = 0;          // the next frame no worker has begun
    bool Stopping = false;
    std::mutex Lock;
    std::condition_variable Room, Ready;
    std::vector<std::thread> Workers;
};
