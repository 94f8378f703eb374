#pragma once

#include "base/picturebuffer.h"
#include "input/frameindex.h"
#include "input/frameinput.h"
#include "input/recentbytes.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// Bytes of a pipe's input kept unless the user says otherwise: 1 GiB.
constexpr int64_t DefaultHeldBytes = int64_t(1) << 30;

// True for "-" (standard input) and for a named pipe: inputs read as their frames arrive.
bool IsLiveInput(const QString &Path);

// Standard input or a named pipe, read as it arrives by a thread of its own, so that a
// writer that stalls never stalls its owner's thread. The input's first bytes tell raw
// samples from a Y4M header; samples are then read once frames are cut (a writer waits
// until then), and the most recent whole frames that fit in the bytes allowed are held,
// with room for the frame still arriving. Frames are numbered from the input's first.
// The signals come on the thread that opened the input, and what that thread is told of
// the frames held and of the end changes only as they come. A frame lent stays readable
// until another is lent or read: while lent, the reading thread waits rather than
// overwrite it; once it would be overwritten, that thread sets it aside first.
class LiveInput : public QObject, public FrameInput
{
    Q_OBJECT

public:
    // Opens Path, "-" for standard input, without waiting for a writer, and starts reading.
    // Null when Path is neither or does not open.
    static std::unique_ptr<LiveInput> Open(const QString &Path, int64_t HeldBytes);
    ~LiveInput() override;
    LiveInput(const LiveInput &) = delete;
    LiveInput &operator=(const LiveInput &) = delete;

    // Once Began: fails when the input cannot be shown (a Y4M header the player cannot read).
    Result<void> Readable() const;

    std::optional<Y4MStream> Header() const override;
    Result<void> CutFrames(int FrameBytes) override;
    HeldFrames Held() const override;
    bool Ended() const override;
    size_t Read(int Frame, unsigned char *Into, size_t Size) override;
    FrameLoan Lend(int Frame, size_t Size) override;

signals:
    // The first bytes are in: the header, if any, is read, or Readable says why it cannot be.
    void Began();
    // More whole frames are held; one signal may stand for several frames.
    void FramesAdded();
    // The input ended (or its next bytes are not a Y4M frame); every frame is counted.
    void Finished();

private:
    // The frame lent last, at stream offset Offset in Samples or set aside.
    struct KeptFrame {
        int Frame = -1;
        int64_t Offset = 0;
        size_t Size = 0;
        bool SetAside = false;
    };

    LiveInput(int Descriptor, int64_t HeldBytes);
    void EndLoan() override;
    void Run();
    bool Store(const unsigned char *Data, size_t Count);
    HeldFrames HeldNow() const;
    // The same, with Lock held.
    HeldFrames HeldByNow() const;
    // Runs Notice on the owner's thread.
    void Notify(std::function<void()> Notice);

    const int Descriptor;
    // Written to end a wait for the input.
    int WakeRead = -1;
    int WakeWrite = -1;
    const int64_t HeldBytes;
    std::thread Reader;
    std::atomic<bool> FramesPending{false};
    // The owner's view, kept on its thread.
    HeldFrames Announced;
    bool EndAnnounced = false;

    mutable std::mutex Lock;
    std::condition_variable FramesCut;
    // Guarded by Lock.
    bool Stopping = false;
    bool HasBegun = false;
    QString StartFailure;
    std::optional<Y4MStream> Stream;
    // Bytes from one frame's samples to the next in Samples; 0 until frames are cut. A
    // Y4M input's frame lines are not kept, so its frames lie its samples' size apart.
    int64_t Stride = 0;
    RecentBytes Samples;
    FrameIndex Frames;
    KeptFrame Kept;
    // Kept's bytes once they would have been overwritten.
    PictureBuffer Aside;
    bool Lent = false;
    std::condition_variable LoanEnded;
};
