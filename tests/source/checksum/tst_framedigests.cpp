// Frames hashed on several threads: every digest is the frame's own MD5 and comes in frame
// order, whatever the number of threads; a frame that cannot be read whole stops it there.
#include "checksum/framedigests.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cstring>

namespace {

// Frames in memory, the last of them cut short where asked; Read may run on many threads.
class MemoryInput : public FrameInput
{
public:
    MemoryInput(int FrameBytes, int Count, int ShortFrame)
        : FrameBytes(FrameBytes), Count(Count), ShortFrame(ShortFrame), Bytes(FrameBytes * Count, Qt::Uninitialized)
    {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator Random(7);
        for (char &Byte : Bytes)
            Byte = char(Random.bounded(256));
    }
    std::optional<Y4MStream> Header() const override { return std::nullopt; }
    Result<void> CutFrames(int) override { return Done(); }
    // All frames are held from the start, so CutFrames has nothing to do and Ended is true at
    // once.
    HeldFrames Held() const override { return {0, Count}; }
    bool Ended() const override { return true; }
    size_t Read(int Frame, unsigned char *Into, size_t Size) override
    {
        // A ShortFrame of -1 matches no frame, so every read is then whole. The function only
        // reads members that stay unchanged after construction, so concurrent calls need no lock.
        const size_t Got = Frame == ShortFrame ? Size / 2 : Size;
        std::memcpy(Into, Bytes.constData() + qsizetype(Frame) * FrameBytes, Got);
        return Got;
    }
    FrameDigest Expected(int Frame) const
    {
        // Hashes straight from the stored bytes in the calling thread, without going through Read,
        // so it does not depend on the threaded path.
        return FrameHasher().Digest(reinterpret_cast<const unsigned char *>(Bytes.constData()) + qsizetype(Frame) * FrameBytes,
                                    size_t(FrameBytes));
    }

private:
    const int FrameBytes, Count, ShortFrame;
    QByteArray Bytes;
};

} // namespace

class TFrameDigestsTest : public QObject
{
    Q_OBJECT

private slots:
    void digestsEveryFrameInOrder_data();
    void digestsEveryFrameInOrder();
    void stopsAtAFrameReadShort();
};

void TFrameDigestsTest::digestsEveryFrameInOrder_data()
{
    QTest::addColumn<int>("Count");
    QTest::addColumn<int>("Threads");
    QTest::newRow("no frame") << 0 << 4;
    QTest::newRow("one frame, many threads") << 1 << 8;
    QTest::newRow("one thread") << 40 << 1;
    // 101 is 3 * 33 + 2, so the threads cannot all get the same number of frames.
    QTest::newRow("threads not dividing the frames") << 101 << 3;
    QTest::newRow("more threads than the ring's turn") << 300 << 16;
}

void TFrameDigestsTest::digestsEveryFrameInOrder()
{
    QFETCH(int, Count);
    QFETCH(int, Threads);
    MemoryInput Input(1000, Count, -1);
    int Next = 0;
    const Result<void> Hashed = DigestFrames(Input, 1000, Count, Threads, [&](int Frame, const FrameDigest &Digest) {
        // A failure here returns from the lambda only; it is recorded while the hashing goes on.
        // Next is a plain int, so the callback must not run on two threads at once.
        QCOMPARE(Frame, Next++);
        QVERIFY(Digest == Input.Expected(Frame));
    });
    QVERIFY2(Hashed, qPrintable(Hashed.Why()));
    // Catches frames missing at the end, which the order check inside the callback cannot see.
    // With no frames the callback must never run.
    QCOMPARE(Next, Count);
}

void TFrameDigestsTest::stopsAtAFrameReadShort()
{
    // Frame 77 delivers 256 of its 512 bytes.
    MemoryInput Input(512, 200, 77);
    int Taken = 0;
    const Result<void> Hashed = DigestFrames(Input, 512, 200, 6, [&](int, const FrameDigest &) { ++Taken; });
    QVERIFY(!Hashed);
    QCOMPARE(Hashed.Why(), QString("Frame 77 could not be read whole."));
    // Frames 0 to 76 make 77 calls. No later frame may be handed over, even if another thread has
    // already hashed it.
    QCOMPARE(Taken, 77);
}

QTEST_GUILESS_MAIN(TFrameDigestsTest)
#include "tst_framedigests.moc"
