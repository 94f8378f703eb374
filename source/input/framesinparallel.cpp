#include "input/framesinparallel.h"

#include <sched.h>

#include <algorithm>

namespace {

// Frames done ahead of the caller, per worker: enough that a slow frame does not hold the
// others up, few enough that the files' pages in flight stay near the caches.
constexpr int AheadPerWorker = 2;

int WorkersFor(int Frames, int Workers)
{
    return std::max(std::min(Workers, Frames), 0);
}

} // namespace

int UsableCores()
{
    cpu_set_t Set;
    if (sched_getaffinity(0, sizeof Set, &Set) == 0)
        return std::max(CPU_COUNT(&Set), 1);
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

int InOrderWorkers::SlotsFor(int Frames, int Workers)
{
    return AheadPerWorker * std::max(WorkersFor(Frames, Workers), 1);
}

InOrderWorkers::InOrderWorkers(int FrameCount, int WorkerCount, Work DoOne)
    : Frames(FrameCount), Do(std::move(DoOne)), Ready(size_t(SlotsFor(FrameCount, WorkerCount)), 0)
{
    const int Count = WorkersFor(Frames, WorkerCount);
    Workers.reserve(size_t(Count));
    for (int w = 0; w < Count; ++w)
        Workers.emplace_back(&InOrderWorkers::Run, this, w);
}

InOrderWorkers::~InOrderWorkers()
{
    {
        std::lock_guard<std::mutex> Hold(Lock);
        Stopping = true;
    }
    Room.notify_all();
    for (std::thread &Worker : Workers)
        Worker.join();
}

void InOrderWorkers::Run(int Worker)
{
    const int Ahead = int(Ready.size());
    std::unique_lock<std::mutex> Hold(Lock);
    for (;;) {
        // Frame Taken's slot is the caller's until it takes the next.
        Room.wait(Hold, [&] { return Stopping || Claimed >= Frames || Claimed < Taken + Ahead; });
        if (Stopping || Claimed >= Frames)
            return;
        const int Frame = Claimed++;
        const int Slot = Frame % Ahead;
        Hold.unlock();
        Do(Frame, Worker, Slot);
        Hold.lock();
        Ready[size_t(Slot)] = 1;
        Done.notify_one();
    }
}

int InOrderWorkers::Next()
{
    std::unique_lock<std::mutex> Hold(Lock);
    const int Ahead = int(Ready.size());
    if (Taken >= 0 && Taken < Frames)
        Ready[size_t(Taken % Ahead)] = 0;
    if (Taken < Frames)
        ++Taken;
    Room.notify_one();
    if (Taken >= Frames)
        return -1;
    const int Slot = Taken % Ahead;
    Done.wait(Hold, [&] { return Ready[size_t(Slot)] != 0; });
    return Slot;
}
