/*
 * Reads and hashes frames on several workers but delivers the digests in frame order. Each worker
 * uses the room at its own index, so buffers and hashers are not shared, while the calling thread
 * draws results from FramesInParallel and passes them to Take until one is missing.
 */
#include "checksum/framedigests.h"

#include "base/picturebuffer.h"
#include "input/framesinparallel.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

Result<void> DigestFrames(FrameInput &Input, int FrameBytes, int Count, int Threads, const DigestTaker &Take)
{
    if (Count <= 0)
        return Done();
    // A frame and a hasher of its own for each worker, as many workers as memory allows.
    struct WorkerRoom {
        PictureBuffer Frame;
        FrameHasher Hasher;
    };
    // Declared before Hashed, so the rooms its workers refer to outlive it on every return.
    std::vector<std::unique_ptr<WorkerRoom>> Rooms;
    for (int t = 0; t < std::max(1, std::min(Threads, Count)); ++t) {
        auto Room = std::make_unique<WorkerRoom>();
        // Ends the list, not the run: if the third room fails, two workers carry on.
        if (!Room->Frame.Reserve(size_t(FrameBytes)))
            break;
        Rooms.push_back(std::move(Room));
    }
    if (Rooms.empty())
        return Failure(QStringLiteral("There is not enough memory to hold a frame of %1 bytes.").arg(FrameBytes));
    // None where the frame could not be read whole.
    FramesInParallel<std::optional<FrameDigest>> Hashed(
        Count,
        [&](int Frame, int Worker, std::optional<FrameDigest> &Into) {
            WorkerRoom &Room = *Rooms[size_t(Worker)];
            unsigned char *pFrame = Room.Frame.Data();
            // After a short read the buffer may still hold bytes of an earlier frame, so nothing
            // is hashed.
            const bool Whole = Input.Read(Frame, pFrame, size_t(FrameBytes)) == size_t(FrameBytes);
            Into = Whole ? std::optional<FrameDigest>(Room.Hasher.Digest(pFrame, size_t(FrameBytes))) : std::nullopt;
        },
        int(Rooms.size()));
    for (int Frame = 0; Frame < Count; ++Frame) {
        const std::optional<FrameDigest> &Digest = *Hashed.Next();
        if (!Digest)
            return Failure(QStringLiteral("Frame %1 could not be read whole.").arg(Frame));
        Take(Frame, *Digest);
    }
    return Done();
}
