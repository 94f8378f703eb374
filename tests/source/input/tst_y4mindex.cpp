// The Y4M frame index: every whole frame found and placed, whatever its frame line carries,
// on both sides of the windowed reads for small frames, and past 4 GiB.

#include "input/y4mindex.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <vector>

class TestY4MIndex : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void FindsTheWholeFrames_data();
    void FindsTheWholeFrames();
    void ScansManyTinyFrames_data();
    void ScansManyTinyFrames();
    void RebuildForgetsThePreviousFile();
    void ReachesFramesPast4GiB_data();
    void ReachesFramesPast4GiB();

private:
    QTemporaryDir Dir;
};

namespace {

const QByteArray StreamHeader("YUV4MPEG2 W1 H1 Cmono\n");

// A Y4M file built frame by frame, with the offsets its index should give. Samples are
// copies of "FRAME\n", so an index that searched for lines instead of stepping over the
// samples would find frames there.
struct Clip {
    QByteArray Bytes = StreamHeader;
    std::vector<qint64> Offsets;

    void AddFrame(const QByteArray &Line, int FrameBytes)
    {
        Bytes += Line;
        Offsets.push_back(Bytes.size());
        Bytes += QByteArray("FRAME\n").repeated(FrameBytes / 6 + 1).left(FrameBytes);
    }
};

// The index of a file as the reader builds it: from just past the stream header.
bool BuildIndex(Y4MFrameIndex &Index, const QString &Path, int FrameBytes)
{
    FILE *File = fopen(QFile::encodeName(Path).constData(), "rb");
    if (!File)
        return false;
    fseeko(File, 0, SEEK_END);
    const int64_t FileBytes = ftello(File);
    const bool Built = Index.Build(File, FileBytes, StreamHeader.size(), FrameBytes);
    fclose(File);
    return Built;
}

bool WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::WriteOnly | QIODevice::Truncate) && File.write(Bytes) == Bytes.size();
}

std::vector<qint64> IndexedOffsets(const Y4MFrameIndex &Index)
{
    std::vector<qint64> Offsets;
    for (int Frame = 0; Frame < Index.Count(); ++Frame)
        Offsets.push_back(Index.SampleOffset(Frame));
    return Offsets;
}

} // namespace

void TestY4MIndex::initTestCase()
{
    QVERIFY(Dir.isValid());
}

void TestY4MIndex::FindsTheWholeFrames_data()
{
    QTest::addColumn<QByteArrayList>("Lines");
    QTest::addColumn<QByteArray>("Tail");
    QTest::addColumn<int>("FrameBytes");

    const QByteArray Longest = "FRAME " + QByteArray(4089, 'x') + '\n';
    const QByteArray TooLong = "FRAME " + QByteArray(4090, 'x') + '\n';
    // 3 bytes are read through the window, 20000 one line at a time.
    for (const int FrameBytes : {3, 20000}) {
        const QByteArray Samples(FrameBytes, 'y');
        const auto Row = [FrameBytes](const char *Name) {
            return &QTest::addRow("%s, %d-byte frames", Name, FrameBytes);
        };
        *Row("uniform lines") << QByteArrayList(5, "FRAME\n") << QByteArray() << FrameBytes;
        *Row("lines of mixed lengths")
            << QByteArrayList({"FRAME\n", "FRAME Ip\n", "FRAME\n", Longest, "FRAME Ib XA=1\n"}) << QByteArray()
            << FrameBytes;
        *Row("uniform, then one longer line") << QByteArrayList({"FRAME\n", "FRAME\n", "FRAME Ip\n"})
                                               << QByteArray() << FrameBytes;
        *Row("zero frames") << QByteArrayList() << QByteArray() << FrameBytes;
        *Row("truncated last frame") << QByteArrayList(3, "FRAME\n") << "FRAME\n" + Samples.chopped(1) << FrameBytes;
        *Row("last line without its newline") << QByteArrayList(3, "FRAME Ip\n") << QByteArray("FRAME Ip")
                                               << FrameBytes;
        *Row("garbage in the middle") << QByteArrayList(2, "FRAME\n") << "GARBAGE\nFRAME\n" + Samples << FrameBytes;
        *Row("a line too long") << QByteArrayList({"FRAME\n", "FRAME Ip\n"}) << TooLong + Samples << FrameBytes;
        *Row("garbage at once") << QByteArrayList() << "FRAMX\n" + Samples << FrameBytes;
    }
}

// The file holds whole frames with Lines, then Tail, in which no frame is to be found.
void TestY4MIndex::FindsTheWholeFrames()
{
    QFETCH(QByteArrayList, Lines);
    QFETCH(QByteArray, Tail);
    QFETCH(int, FrameBytes);

    Clip File;
    for (const QByteArray &Line : Lines)
        File.AddFrame(Line, FrameBytes);
    File.Bytes += Tail;
    const QString Path = Dir.filePath("clip.y4m");
    QVERIFY(WriteFile(Path, File.Bytes));

    Y4MFrameIndex Index;
    QVERIFY(BuildIndex(Index, Path, FrameBytes));
    QCOMPARE(IndexedOffsets(Index), File.Offsets);
    QCOMPARE(Index.SampleOffset(Index.Count()), -1);
    QCOMPARE(Index.SampleOffset(-1), -1);
}

void TestY4MIndex::ScansManyTinyFrames_data()
{
    QTest::addColumn<bool>("MixedLines");

    QTest::newRow("uniform lines") << false;
    QTest::newRow("mixed lines") << true;
}

// Over a megabyte of 1-byte frames, so lines of every length, the longest included, fall
// across the edges of the read window.
void TestY4MIndex::ScansManyTinyFrames()
{
    QFETCH(bool, MixedLines);

    Clip File;
    for (int Frame = 0; File.Bytes.size() < 1500000; ++Frame) {
        const int Parameters = MixedLines ? (Frame % 97 == 0 ? 4090 : Frame * 7919 % 300) : 0;
        File.AddFrame("FRAME" + (Parameters ? ' ' + QByteArray(Parameters - 1, 'p') : QByteArray()) + '\n', 1);
    }
    const QString Path = Dir.filePath("tiny.y4m");
    QVERIFY(WriteFile(Path, File.Bytes));

    Y4MFrameIndex Index;
    QVERIFY(BuildIndex(Index, Path, 1));
    QCOMPARE(IndexedOffsets(Index), File.Offsets);
}

// Building again, here over a file of uniform lines after one of mixed lines, keeps nothing
// of the previous file.
void TestY4MIndex::RebuildForgetsThePreviousFile()
{
    Clip Mixed;
    Clip Uniform;
    for (const char *Line : {"FRAME\n", "FRAME Ip\n", "FRAME Ib\n", "FRAME\n"}) {
        Mixed.AddFrame(Line, 10);
        Uniform.AddFrame("FRAME\n", 12);
    }
    QVERIFY(WriteFile(Dir.filePath("mixed.y4m"), Mixed.Bytes));
    QVERIFY(WriteFile(Dir.filePath("uniform.y4m"), Uniform.Bytes));

    Y4MFrameIndex Index;
    QVERIFY(BuildIndex(Index, Dir.filePath("mixed.y4m"), 10));
    QCOMPARE(IndexedOffsets(Index), Mixed.Offsets);
    QVERIFY(BuildIndex(Index, Dir.filePath("uniform.y4m"), 12));
    QCOMPARE(IndexedOffsets(Index), Uniform.Offsets);
}

void TestY4MIndex::ReachesFramesPast4GiB_data()
{
    QTest::addColumn<QByteArray>("LastLine");

    QTest::newRow("uniform lines") << QByteArray("FRAME\n");
    QTest::newRow("a longer last line") << QByteArray("FRAME Ip\n");
}

// Five frames of 1 GiB in a sparse file: only the frame lines are written, the samples are
// holes.
void TestY4MIndex::ReachesFramesPast4GiB()
{
    QFETCH(QByteArray, LastLine);

    const int FrameBytes = 1 << 30;
    QFile File(Dir.filePath("sparse.y4m"));
    QVERIFY(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(File.write(StreamHeader) == StreamHeader.size());
    std::vector<qint64> Offsets;
    for (int Frame = 0; Frame < 5; ++Frame) {
        const QByteArray Line = Frame == 4 ? LastLine : QByteArray("FRAME\n");
        QVERIFY(File.write(Line) == Line.size());
        Offsets.push_back(File.pos());
        QVERIFY(File.resize(File.pos() + FrameBytes) && File.seek(File.size()));
    }
    File.close();
    QVERIFY(Offsets.back() > (qint64(4) << 30));

    Y4MFrameIndex Index;
    QVERIFY(BuildIndex(Index, File.fileName(), FrameBytes));
    QCOMPARE(IndexedOffsets(Index), Offsets);
}

QTEST_GUILESS_MAIN(TestY4MIndex)
#include "tst_y4mindex.moc"
