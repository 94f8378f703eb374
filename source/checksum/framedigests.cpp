#include "checksum/framedigests.h"

#include "base/picturebuffer.h"

#include <QThread>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Workers take frames in order, each hashing a frame of its own, and leave the digests in a
// ring the caller empties in frame order; a worker runs at most a ring ahead of it, so a
// slow frame never lets the others run on without bound.
class DigestPipeline
{
public:
    DigestPipeline(FrameInput &Input, int FrameBytes, int Count)
        : Input(Input), FrameBytes(FrameBytes), Count(Count)
    {
    }

    ~DigestPipeline()
    {
        {
            std::lock_guard<std::mutex> Hold(Lock);
            Stopping = true;
        }
        Changed.notify_all();
        for (std::thread &Worker : Workers)
            Worker.join();
    }

    // Starts up to Threads workers, as many as memory allows; false when not one.
    bool Start(int Threads)
    {
        for (int t = 0; t < Threads; ++t) {
            auto Frame = std::make_unique<PictureBuffer>();
            if (!Frame->Reserve(size_t(FrameBytes)))
                break;
            Frames.push_back(std::move(Frame));
        }
        if (Frames.empty())
            return false;
        Ring.resize(4 * Frames.size());
        for (auto &Frame : Frames)
            Workers.emplace_back(&DigestPipeline::Work, this, Frame->Data());
        return true;
    }

    // The digest of frame Frame (each in turn from 0), once hashed; none when it could not
    // be read.
    std::optional<FrameDigest> Take(int Frame)
    {
        Slot &S = Ring[size_t(Frame) % Ring.size()];
        std::unique_lock<std::mutex> Hold(Lock);
        Changed.wait(Hold, [&] { return S.Done; });
        S.Done = false;
        ++Taken;
        Changed.notify_all();
        return S.Digest;
    }

private:
    struct Slot {
        std::optional<FrameDigest> Digest;
        bool Done = false;
    };

    void Work(unsigned char *pFrame)
    {
        FrameHasher Hasher;
        for (;;) {
            int Frame;
            {
                std::unique_lock<std::mutex> Hold(Lock);
                Changed.wait(Hold, [&] { return Stopping || Claimed < Taken + int(Ring.size()); });
                if (Stopping || Claimed >= Count)
                    return;
                Frame = Claimed++;
            }
            const bool Whole = Input.Read(Frame, pFrame, size_t(FrameBytes)) == size_t(FrameBytes);
            const std::optional<FrameDigest> Digest =
                Whole ? std::optional<FrameDigest>(Hasher.Digest(pFrame, size_t(FrameBytes))) : std::nullopt;
            {
                std::lock_guard<std::mutex> Hold(Lock);
                Slot &S = Ring[size_t(Frame) % Ring.size()];
                S.Digest = Digest;
                S.Done = true;
            }
            Changed.notify_all();
        }
    }

    FrameInput &Input;
    const int FrameBytes;
    const int Count;
    std::vector<std::unique_ptr<PictureBuffer>> Frames;
    std::vector<Slot> Ring;
    int Claimed = 0;
    int Taken = 0;
    bool Stopping = false;
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<std::thread> Workers;
};

} // namespace

Result<void> DigestFrames(FrameInput &Input, int FrameBytes, int Count, int Threads, const DigestTaker &Take)
{
    if (Count <= 0)
        return Done();
    DigestPipeline Pipeline(Input, FrameBytes, Count);
    if (!Pipeline.Start(std::max(1, std::min(Threads, Count))))
        return Failure(QStringLiteral("There is not enough memory to hold a frame of %1 bytes.").arg(FrameBytes));
    for (int Frame = 0; Frame < Count; ++Frame) {
        const std::optional<FrameDigest> Digest = Pipeline.Take(Frame);
        if (!Digest)
            return Failure(QStringLiteral("Frame %1 could not be read whole.").arg(Frame));
        Take(Frame, *Digest);
    }
    return Done();
}

int UsableThreads()
{
    return std::max(1, QThread::idealThreadCount());
}
