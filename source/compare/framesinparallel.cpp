#include "compare/framesinparallel.h"

#include <sched.h>

#include <algorithm>

namespace {

// The cores this process may run on (taskset's, a container's), or the machine's.
int UsableCores()
{
    cpu_set_t Set;
    if (sched_getaffinity(0, sizeof Set, &Set) == 0)
        return std::max(CPU_COUNT(&Set), 1);
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

// Frames compared ahead of the caller, per worker: enough that a slow frame does not hold
// the others up, few enough that the files' pages in flight stay near the caches.
constexpr int AheadPerWorker = 2;

} // namespace

FramesInParallel::FramesInParallel(int FrameCount, CompareFrame CompareOne)
    : Frames(FrameCount), Compare(std::move(CompareOne))
{
    const int Count = std::min(UsableCores(), Frames);
    Window.resize(size_t(AheadPerWorker * std::max(Count, 1)));
    Workers.reserve(size_t(Count));
    for (int w = 0; w < Count; ++w)
        Workers.emplace_back(&FramesInParallel::Work, this);
}

FramesInParallel::~FramesInParallel()
{
    {
        std::lock_guard<std::mutex> Hold(Lock);
        Stopping = true;
    }
    Room.notify_all();
    for (std::thread &Worker : Workers)
        Worker.join();
}

void FramesInParallel::Work()
{
    const int Ahead = int(Window.size());
    std::unique_lock<std::mutex> Hold(Lock);
    for (;;) {
        // Frame Taken's slot is the caller's until it takes the next.
        Room.wait(Hold, [&] { return Stopping || Claimed >= Frames || Claimed < Taken + Ahead; });
        if (Stopping || Claimed >= Frames)
            return;
        const int Frame = Claimed++;
        Slot &S = Window[size_t(Frame % Ahead)];
        Hold.unlock();
        Compare(Frame, S.Frame);
        Hold.lock();
        S.Ready = true;
        Ready.notify_one();
    }
}

const ComparedFrame *FramesInParallel::Next()
{
    std::unique_lock<std::mutex> Hold(Lock);
    if (Taken >= 0 && Taken < Frames)
        Window[size_t(Taken) % Window.size()].Ready = false;
    if (Taken < Frames)
        ++Taken;
    Room.notify_one();
    if (Taken >= Frames)
        return nullptr;
    Slot &S = Window[size_t(Taken) % Window.size()];
    Ready.wait(Hold, [&] { return S.Ready; });
    return &S.Frame;
}
