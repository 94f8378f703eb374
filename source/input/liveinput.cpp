#include "input/liveinput.h"

#include "input/filepath.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <system_error>
#include <vector>

namespace {

constexpr int PipeBytes = 1024 * 1024;

// Large enough for any header or frame line after the bytes still pending, and for a
// pipe's whole buffer in one read.
constexpr size_t ChunkBytes = PipeBytes;

// Bytes read from the input and not yet taken. Refills wait on the input and on a wake-up
// descriptor together, so that the owner can end any wait.
class PendingBytes
{
public:
    PendingBytes(int Input, int Wake)
        : Input(Input)
        , Wake(Wake)
        , Buffer(ChunkBytes)
    {
    }

    const unsigned char *Data() const { return Buffer.data() + Begin; }
    const char *Text() const { return reinterpret_cast<const char *>(Data()); }
    size_t Size() const { return End - Begin; }
    void Take(size_t Count) { Begin += Count; }
    bool AtEnd() const { return Ended; }

    // Reads what the input has behind the pending bytes (fewer than ChunkBytes); false when
    // woken instead.
    bool Pull()
    {
        std::memmove(Buffer.data(), Data(), Size());
        End -= Begin;
        Begin = 0;
        for (;;) {
            pollfd Waits[2] = {{Input, POLLIN, 0}, {Wake, POLLIN, 0}};
            if (poll(Waits, 2, -1) < 0 && errno != EINTR) {
                Ended = true;
                return true;
            }
            if (Waits[1].revents)
                return false;
            if (!Waits[0].revents)
                continue;
            const ssize_t Got = read(Input, Buffer.data() + End, Buffer.size() - End);
            if (Got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            // A read error ends the input as its end does.
            if (Got <= 0)
                Ended = true;
            else
                End += size_t(Got);
            return true;
        }
    }

private:
    int Input;
    int Wake;
    std::vector<unsigned char> Buffer;
    size_t Begin = 0;
    size_t End = 0;
    bool Ended = false;
};

QString TooSmallForAFrame(int64_t FrameBytes, int64_t HeldBytes)
{
    return QStringLiteral("A frame takes %1 bytes, more than the %2 bytes of the input that may be kept: "
                          "give a larger --buffer.")
        .arg(FrameBytes)
        .arg(HeldBytes);
}

// Keeps the samples with Store until the input ends, Store says no more, or the next bytes
// are not a Y4M frame line (where a Y4M file's index stops too); false when woken to stop.
// FrameSamples is 0 for raw samples, which have no frame lines.
template <typename Keep>
bool TakeSamples(PendingBytes &Input, int64_t FrameSamples, Keep &&Store)
{
    int64_t SamplesLeft = FrameSamples > 0 ? 0 : INT64_MAX;
    for (;;) {
        if (SamplesLeft == 0) {
            const int LineBytes = Y4MFrameLineBytes(Input.Text(), Input.Size());
            if (LineBytes > 0) {
                Input.Take(size_t(LineBytes));
                SamplesLeft = FrameSamples;
                continue;
            }
            // More bytes may yet make a frame line, up to the longest there is.
            if (Input.AtEnd() || Input.Size() >= size_t(MaxY4MLineBytes))
                return true;
        } else if (Input.Size() > 0) {
            const size_t Count = size_t(std::min<int64_t>(SamplesLeft, int64_t(Input.Size())));
            if (!Store(Input.Data(), Count))
                return true;
            Input.Take(Count);
            SamplesLeft -= int64_t(Count);
            continue;
        } else if (Input.AtEnd()) {
            return true;
        }
        if (!Input.Pull())
            return false;
    }
}

} // namespace

bool IsLiveInput(const QString &Path)
{
    struct stat Status;
    return Path == QLatin1String("-")
        || (stat(PathToBytes(Path).constData(), &Status) == 0 && S_ISFIFO(Status.st_mode));
}

std::unique_ptr<LiveInput> LiveInput::Open(const QString &Path, int64_t HeldBytes)
{
    int Descriptor = -1;
    if (Path == QLatin1String("-")) {
        // A copy, so that closing the input leaves standard input to the process.
        Descriptor = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    } else {
        // Opening a named pipe for reading would otherwise wait for a writer.
        Descriptor = open(PathToBytes(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat Status;
        if (Descriptor >= 0 && (fstat(Descriptor, &Status) != 0 || !S_ISFIFO(Status.st_mode))) {
            close(Descriptor);
            Descriptor = -1;
        }
    }
    if (Descriptor < 0)
        return nullptr;
    // A pipe of a megabyte wakes the reader a few times a frame instead of dozens; where the
    // system allows less, or the input is no pipe, it stays as it is.
    fcntl(Descriptor, F_SETPIPE_SZ, PipeBytes);
    std::unique_ptr<LiveInput> Input(new LiveInput(Descriptor, HeldBytes));
    int Wake[2];
    if (pipe2(Wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return nullptr;
    Input->WakeRead = Wake[0];
    Input->WakeWrite = Wake[1];
    try {
        Input->Reader = std::thread(&LiveInput::Run, Input.get());
    } catch (const std::system_error &) {
        return nullptr;
    }
    return Input;
}

LiveInput::LiveInput(int Opened, int64_t Held)
    : Descriptor(Opened)
    , HeldBytes(Held)
{
}

LiveInput::~LiveInput()
{
    if (Reader.joinable()) {
        {
            std::lock_guard<std::mutex> Guard(Lock);
            Stopping = true;
        }
        FramesCut.notify_all();
        const char Byte = 0;
        while (write(WakeWrite, &Byte, 1) < 0 && errno == EINTR) {
        }
        Reader.join();
    }
    for (const int Open : {Descriptor, WakeRead, WakeWrite}) {
        if (Open >= 0)
            close(Open);
    }
}

Result<void> LiveInput::Readable() const
{
    std::lock_guard<std::mutex> Guard(Lock);
    if (!StartFailure.isEmpty())
        return Failure(StartFailure);
    return Done();
}

std::optional<Y4MStream> LiveInput::Header() const
{
    std::lock_guard<std::mutex> Guard(Lock);
    return Stream;
}

Result<void> LiveInput::CutFrames(int FrameBytes)
{
    {
        std::lock_guard<std::mutex> Guard(Lock);
        // Until the first bytes tell, the input may yet turn out to place its own frames.
        if (!HasBegun || !StartFailure.isEmpty())
            return Done();
        const int64_t NewStride = Stream ? FrameSampleBytes(*Stream) : FrameBytes;
        if (NewStride > HeldBytes)
            return Failure(TooSmallForAFrame(NewStride, HeldBytes));
        // The most recent whole frames that fit, and all but the last byte of one more, so
        // that as many frames stay whole while the next one arrives.
        const int64_t Capacity = (HeldBytes / NewStride + 1) * NewStride - 1;
        if (!Samples.SetCapacity(Capacity))
            return Failure(
                QStringLiteral("Not enough memory to keep %1 bytes of the input: give a smaller --buffer.")
                    .arg(Capacity));
        Stride = NewStride;
        Kept = KeptFrame();
        Frames.Cut(Stride, int(std::min<int64_t>(Samples.End() / Stride, INT_MAX)));
        Announced = HeldByNow();
    }
    FramesCut.notify_all();
    return Done();
}

HeldFrames LiveInput::Held() const
{
    return Announced;
}

bool LiveInput::Ended() const
{
    return EndAnnounced;
}

HeldFrames LiveInput::HeldNow() const
{
    std::lock_guard<std::mutex> Guard(Lock);
    return HeldByNow();
}

HeldFrames LiveInput::HeldByNow() const
{
    const int Count = Frames.Count();
    if (Stride == 0)
        return {0, Count};
    // The first frame whose first byte is still held.
    const int64_t First = (Samples.Start() + Stride - 1) / Stride;
    return {int(std::min<int64_t>(First, Count)), Count};
}

size_t LiveInput::Read(int Frame, unsigned char *Into, size_t Size)
{
    std::lock_guard<std::mutex> Guard(Lock);
    Kept = KeptFrame();
    const int64_t Offset = Frames.SampleOffset(Frame);
    return Offset < 0 ? 0 : Samples.Copy(Offset, Into, Size);
}

FrameLoan LiveInput::Lend(int Frame, size_t Size)
{
    std::lock_guard<std::mutex> Guard(Lock);
    if (Lent)
        return {};
    if (Kept.SetAside && Kept.Frame == Frame && Kept.Size == Size) {
        Lent = true;
        return FrameLoan(Aside.Data(), this);
    }
    Kept = KeptFrame();
    const int64_t Offset = Frames.SampleOffset(Frame);
    const unsigned char *Bytes = Offset < 0 ? nullptr : Samples.InOnePiece(Offset, Size);
    // Room to set it aside first: a frame the reading thread could not keep is not lent.
    if (!Bytes || !Aside.Reserve(Size))
        return {};
    Kept = {Frame, Offset, Size, false};
    Lent = true;
    return FrameLoan(Bytes, this);
}

void LiveInput::EndLoan()
{
    {
        std::lock_guard<std::mutex> Guard(Lock);
        Lent = false;
    }
    LoanEnded.notify_all();
}

void LiveInput::Run()
{
    PendingBytes Input(Descriptor, WakeRead);
    while (!Input.AtEnd() && Input.Size() < Y4MSignatureBytes) {
        if (!Input.Pull())
            return;
    }
    const bool IsY4M = StartsAsY4M(Input.Text(), Input.Size());
    if (IsY4M) {
        while (!Input.AtEnd() && Input.Size() < size_t(MaxY4MLineBytes) && !std::memchr(Input.Data(), '\n', Input.Size())) {
            if (!Input.Pull())
                return;
        }
    }
    // Raw samples have no header to read.
    const Result<Y4MStream> Parsed = IsY4M ? ParseY4MHeader(Input.Text(), Input.Size()) : Result<Y4MStream>(Y4MStream());
    {
        std::lock_guard<std::mutex> Guard(Lock);
        HasBegun = true;
        if (!Parsed)
            StartFailure = Parsed.Why();
        else if (IsY4M)
            Stream = Parsed.Value();
    }
    Notify([this] { emit Began(); });
    if (!Parsed)
        return;
    Input.Take(size_t(Parsed->HeaderBytes));
    {
        std::unique_lock<std::mutex> Guard(Lock);
        FramesCut.wait(Guard, [this] { return Stride > 0 || Stopping; });
        if (Stopping)
            return;
    }
    const int64_t FrameSamples = IsY4M ? FrameSampleBytes(Parsed.Value()) : 0;
    if (!TakeSamples(Input, FrameSamples, [this](const unsigned char *Data, size_t Count) { return Store(Data, Count); }))
        return;
    Notify([this] {
        Announced = HeldNow();
        EndAnnounced = true;
        emit Finished();
    });
}

// Adds samples; false once the frames reach the most an int counts, which ends the input.
bool LiveInput::Store(const unsigned char *Data, size_t Count)
{
    bool Added = false;
    int64_t Whole = 0;
    {
        std::unique_lock<std::mutex> Guard(Lock);
        // The frame kept is set aside before its first byte is overwritten, once no loan
        // of it is reading it there; while waiting, the owner may have kept another.
        const auto KeptOverwritten = [&] {
            return Kept.Frame >= 0 && !Kept.SetAside && Kept.Offset < Samples.StartAfter(Count);
        };
        LoanEnded.wait(Guard, [&] { return !Lent || !KeptOverwritten(); });
        if (KeptOverwritten()) {
            Samples.Copy(Kept.Offset, Aside.Data(), Kept.Size);
            Kept.SetAside = true;
        }
        Samples.Append(Data, Count);
        Whole = Samples.End() / Stride;
        Added = Whole > Frames.Count();
        if (Added)
            Frames.Cut(Stride, int(std::min<int64_t>(Whole, INT_MAX)));
    }
    // One notice at a time: it tells of every frame added until it is taken.
    if (Added && !FramesPending.exchange(true)) {
        Notify([this] {
            FramesPending = false;
            Announced = HeldNow();
            emit FramesAdded();
        });
    }
    return Whole < INT_MAX;
}

void LiveInput::Notify(std::function<void()> Notice)
{
    // Posted to this object, so a notice still on its way dies with it.
    QMetaObject::invokeMethod(this, std::move(Notice), Qt::QueuedConnection);
}
