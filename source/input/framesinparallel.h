#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The cores this process may run on (taskset's, a container's), or the machine's.
int UsableCores();

// Frames 0 to Frames - 1 worked on by a pool of threads, at most a few per thread ahead of
// the frame the caller takes next, and taken in frame order. The results live in slots the
// caller of this core keeps; FramesInParallel below keeps them for it.
class InOrderWorkers
{
public:
    // Work does frame Frame on worker Worker (0 to Workers - 1), into slot Slot; it is
    // called for any frame in any order, on several workers at once.
    using Work = std::function<void(int Frame, int Worker, int Slot)>;

    // Workers: at most Frames are started.
    InOrderWorkers(int Frames, int Workers, Work Do);
    // Stops the workers once each has finished the frame it is on.
    ~InOrderWorkers();
    InOrderWorkers(const InOrderWorkers &) = delete;
    InOrderWorkers &operator=(const InOrderWorkers &) = delete;

    // The slots a pool of that many frames and workers uses.
    static int SlotsFor(int Frames, int Workers);
    // The slot of the next frame in order, once done, which stays as it is until the
    // following call; -1 past the last.
    int Next();

private:
    void Run(int Worker);

    const int Frames;
    const Work Do;
    std::vector<char> Ready; // frame f in slot f % size
    int Taken = -1;          // the frame the caller holds
    int Claimed = 0;         // the next frame no worker has begun
    bool Stopping = false;
    std::mutex Lock;
    std::condition_variable Room, Done;
    std::vector<std::thread> Workers;
};

// The same with results of type T, which the workers fill and the caller reads in order.
template <typename T>
class FramesInParallel
{
public:
    using Work = std::function<void(int Frame, int Worker, T &Into)>;

    FramesInParallel(int Frames, Work Do, int Workers = UsableCores())
        : Results(size_t(InOrderWorkers::SlotsFor(Frames, Workers)))
        , Pool(Frames, Workers, [this, Do = std::move(Do)](int Frame, int Worker, int Slot) {
            Do(Frame, Worker, Results[size_t(Slot)]);
        })
    {
    }

    // The next frame's result, which stays as it is until the following call; null past
    // the last.
    const T *Next()
    {
        const int Slot = Pool.Next();
        return Slot < 0 ? nullptr : &Results[size_t(Slot)];
    }

private:
    std::vector<T> Results;
    InOrderWorkers Pool; // after the results it fills, so that it stops first
};
