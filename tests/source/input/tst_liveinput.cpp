// Frames of a pipe lent where they lie: a frame lent is never overwritten while its loan
// lives, the reading thread waiting instead; the frame lent last stays readable once it
// has gone from the buffer; a frame across the buffer's end is read, not lent.

#include "input/liveinput.h"

#include <QByteArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace {

// An odd size, so that the frames lie at every alignment in the buffer.
constexpr int FrameBytes = 45;

QByteArray Frame(int n)
{
    QByteArray Bytes(FrameBytes, 0);
    for (int i = 0; i < FrameBytes; ++i)
        Bytes[i] = char((n * 31 + i * 7) % 251);
    return Bytes;
}

QByteArray Frames(int From, int To)
{
    QByteArray Bytes;
    for (int n = From; n < To; ++n)
        Bytes += Frame(n);
    return Bytes;
}

bool Holds(const FrameLoan &Loan, int n)
{
    return Loan && QByteArray(reinterpret_cast<const char *>(Loan.Data()), FrameBytes) == Frame(n);
}

} // namespace

class TestLiveInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void KeepsAFrameLentUntouched();
    void ReadsAFrameAcrossTheBufferEnd();

private:
    // Opens the pipe with room for Held bytes, cut into frames, and its writing end.
    void Open(int64_t Held);
    void Write(const QByteArray &Bytes);

    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<LiveInput> Input;
    int Writer = -1;
};

void TestLiveInput::init()
{
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
}

void TestLiveInput::cleanup()
{
    if (Writer >= 0)
        close(Writer);
    Writer = -1;
    Input.reset();
}

void TestLiveInput::Open(int64_t Held)
{
    const QByteArray Fifo = QFile::encodeName(Dir->filePath("decoder.yuv"));
    QCOMPARE(mkfifo(Fifo.constData(), 0600), 0);
    Input = LiveInput::Open(QFile::decodeName(Fifo), Held);
    QVERIFY(Input);
    // The input is open for reading, so this does not wait.
    Writer = open(Fifo.constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(Writer >= 0);
    QSignalSpy Began(Input.get(), &LiveInput::Began);
    // Raw samples are told from a header by their first bytes.
    Write(Frames(0, 1));
    QVERIFY(Began.wait());
    QVERIFY(Input->CutFrames(FrameBytes));
}

void TestLiveInput::Write(const QByteArray &Bytes)
{
    QCOMPARE(write(Writer, Bytes.constData(), size_t(Bytes.size())), ssize_t(Bytes.size()));
}

// Room for three frames and most of a fourth: the frames that come after a loan of frame 0
// would overwrite it, so the reading thread waits until the loan ends, and then sets the
// frame aside, where the next loan of it finds it; a read of another frame lets it go.
void TestLiveInput::KeepsAFrameLentUntouched()
{
    Open(3 * FrameBytes);
    Write(Frames(1, 2));
    QTRY_COMPARE(Input->Held().Count, 2);
    QSignalSpy Finished(Input.get(), &LiveInput::Finished);
    {
        const FrameLoan Loan = Input->Lend(0, FrameBytes);
        QVERIFY(Holds(Loan, 0));
        // One loan at a time.
        QVERIFY(!Input->Lend(1, FrameBytes));
        Write(Frames(2, 20));
        close(Writer);
        Writer = -1;
        QVERIFY(!Finished.wait(300));
        QVERIFY(Input->Held().Count <= 3);
        QVERIFY(Holds(Loan, 0));
    }
    QVERIFY(Finished.wait());
    QCOMPARE(Input->Held().Count, 20);
    QCOMPARE(Input->Held().First, 17);
    QVERIFY(Holds(Input->Lend(0, FrameBytes), 0));
    QVERIFY(Holds(Input->Lend(0, FrameBytes), 0));
    QByteArray Into(FrameBytes, 0);
    QCOMPARE(Input->Read(18, reinterpret_cast<unsigned char *>(Into.data()), FrameBytes), size_t(FrameBytes));
    QVERIFY(!Input->Lend(0, FrameBytes));
}

// Every frame held is either lent or read whole with its own bytes, and only the frames
// that cross the end of the buffer are not lent: with room for seven frames and most of
// an eighth, one frame in eight.
void TestLiveInput::ReadsAFrameAcrossTheBufferEnd()
{
    Open(7 * FrameBytes);
    QSignalSpy Finished(Input.get(), &LiveInput::Finished);
    Write(Frames(1, 40));
    close(Writer);
    Writer = -1;
    QVERIFY(Finished.wait());
    const HeldFrames Held = Input->Held();
    QCOMPARE(Held.Count - Held.First, 7);
    int NotLent = 0;
    for (int n = Held.First; n < Held.Count; ++n) {
        if (const FrameLoan Loan = Input->Lend(n, FrameBytes)) {
            QVERIFY(Holds(Loan, n));
            continue;
        }
        ++NotLent;
        QByteArray Into(FrameBytes, 0);
        QCOMPARE(Input->Read(n, reinterpret_cast<unsigned char *>(Into.data()), FrameBytes), size_t(FrameBytes));
        QCOMPARE(Into, Frame(n));
    }
    QCOMPARE(NotLent, 1);
    // Nor is a part of a frame beyond what is held.
    QVERIFY(!Input->Lend(Held.Count - 1, FrameBytes + 1));
}

QTEST_GUILESS_MAIN(TestLiveInput)
#include "tst_liveinput.moc"
