// The frames of a file where they lie in its mapping: raw and Y4M frames placed as the reader
// reads them, and a file cut short while mapped: the frames past its new end read as zeros
// instead of ending the process, and are told apart from those it still holds.
#include "input/mappedframes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <thread>

class TMappedFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void placesTheWholeFrames_data();
    void placesTheWholeFrames();
    void aFileCutShortReadsZerosPastItsEnd();
    void anEmptyFileIsNotMapped();

private:
    QString Write(const QString &Name, const QByteArray &Bytes);

    QTemporaryDir Dir;
};

QString TMappedFramesTest::Write(const QString &Name, const QByteArray &Bytes)
{
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly) || File.write(Bytes) != Bytes.size())
        return QString();
    return Path;
}

void TMappedFramesTest::placesTheWholeFrames_data()
{
    QTest::addColumn<QByteArray>("Bytes");
    QTest::addColumn<int>("FrameBytes");
    QTest::addColumn<int>("Frames");

    // Frame i holds the byte 'a' + i; a frame cut short is not counted.
    QTest::newRow("raw") << QByteArray("aaaabbbbccccdd") << 4 << 3;
    QTest::newRow("Y4M, a frame line with parameters")
        << QByteArray("YUV4MPEG2 W2 H2 Cmono\nFRAME\naaaaFRAME Ixyz\nbbbbFRAME\ncc") << 4 << 2;
    QTest::newRow("Y4M, ends at a line that is no frame line")
        << QByteArray("YUV4MPEG2 W2 H2 Cmono\nFRAME\naaaaFRAME\nbbbbframe\ncccc") << 4 << 2;
}

void TMappedFramesTest::placesTheWholeFrames()
{
    QFETCH(QByteArray, Bytes);
    QFETCH(int, FrameBytes);
    QFETCH(int, Frames);

    FrameSequence Sequence;
    QVERIFY(Sequence.Open(Write(QTest::currentDataTag(), Bytes)));
    MappedFrames Mapped;
    QVERIFY(Mapped.Map(Sequence, FrameBytes));
    QCOMPARE(Mapped.Count(), Frames);
    for (int i = 0; i < Frames; ++i) {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(Mapped.Frame(i)), FrameBytes), QByteArray(FrameBytes, char('a' + i)));
        QVERIFY(Mapped.Held(i));
    }
}

void TMappedFramesTest::aFileCutShortReadsZerosPastItsEnd()
{
    // Frames of a page each (on 4 KiB pages), frame i all i + 1; cut inside frame 1.
    constexpr int FrameBytes = 4096, Frames = 64;
    QByteArray Bytes;
    for (int i = 0; i < Frames; ++i)
        Bytes += QByteArray(FrameBytes, char(i + 1));
    const QString Path = Write("cut", Bytes);
    FrameSequence Sequence;
    QVERIFY(Sequence.Open(Path));
    MappedFrames Mapped;
    QVERIFY(Mapped.Map(Sequence, FrameBytes));
    QCOMPARE(Mapped.Count(), Frames);
    QVERIFY(truncate(QFile::encodeName(Path).constData(), FrameBytes + 100) == 0);

    const auto AllAre = [&](int Frame, uint8_t Value) {
        return std::all_of(Mapped.Frame(Frame), Mapped.Frame(Frame) + FrameBytes, [Value](uint8_t b) { return b == Value; });
    };
    QVERIFY(AllAre(0, 1));
    QVERIFY(Mapped.Held(0));
    // Past the new end on another thread, then on this one: the pages were lost, not the process.
    bool Zeros = false;
    std::thread([&] { Zeros = AllAre(40, 0); }).join();
    QVERIFY(Zeros);
    QVERIFY(AllAre(Frames - 1, 0));
    QVERIFY(AllAre(20, 0));
    for (const int Frame : {1, 20, 40, Frames - 1})
        QVERIFY2(!Mapped.Held(Frame), qPrintable(QString::number(Frame)));
    // Frame 1 starts in the page the file still reaches into: its end is gone without a fault.
    QCOMPARE(Mapped.Frame(1)[0], uint8_t(2));
    QVERIFY(Mapped.Held(0));
}

void TMappedFramesTest::anEmptyFileIsNotMapped()
{
    FrameSequence Sequence;
    QVERIFY(Sequence.Open(Write("empty", QByteArray())));
    MappedFrames Mapped;
    QVERIFY(!Mapped.Map(Sequence, 4));
}

QTEST_GUILESS_MAIN(TMappedFramesTest)
#include "tst_mappedframes.moc"
