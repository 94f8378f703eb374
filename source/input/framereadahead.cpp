/*
 * Two slots pass between the reading thread and the caller: the thread fills a slot whose Read is
 * false, and the caller gives it back on its following call to Next. Both begin at slot 0 and
 * alternate, which keeps the frames in order. Next waits for good unless Start has succeeded.
 */
#include "input/framereadahead.h"

FrameReadAhead::FrameReadAhead(FrameSequence &Frames, int FrameBytes) : Frames(Frames), FrameBytes(FrameBytes) {}

FrameReadAhead::~FrameReadAhead()
{
    {
        std::lock_guard<std::mutex> Hold(Lock);
        Stopping = true;
    }
    Changed.notify_all();
    if (Reader.joinable())
        Reader.join();
}

bool FrameReadAhead::Start()
{
    for (Slot &S : Slots)
        if (!S.Frame.Reserve(size_t(FrameBytes)))
            return false;
    Reader = std::thread(&FrameReadAhead::ReadAll, this);
    return true;
}

void FrameReadAhead::ReadAll()
{
    for (int s = 0;; s ^= 1) {
        Slot &S = Slots[s];
        {
            std::unique_lock<std::mutex> Hold(Lock);
            Changed.wait(Hold, [&] { return Stopping || !S.Read; });
            if (Stopping)
                return;
        }
        // Read without the lock: the caller leaves a slot alone while its Read is false.
        const bool Ended = !Frames.Next(S.Frame.Data(), FrameBytes);
        {
            std::lock_guard<std::mutex> Hold(Lock);
            S.Read = true;
            S.Ended = Ended;
            S.Failed = Ended && Frames.Failed();
        }
        Changed.notify_all();
        if (Ended)
            return;
    }
}

const uint8_t *FrameReadAhead::Next()
{
    std::unique_lock<std::mutex> Hold(Lock);
    if (Taken >= 0) {
        // The end slot stays taken, since the thread has returned and would fill no other.
        if (Slots[Taken].Ended)
            return nullptr;
        Slots[Taken].Read = false;
        Changed.notify_all();
    }
    Taken = Taken < 0 ? 0 : Taken ^ 1;
    const Slot &S = Slots[Taken];
    Changed.wait(Hold, [&] { return S.Read; });
    return S.Ended ? nullptr : S.Frame.Data();
}
