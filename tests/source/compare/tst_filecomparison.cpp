// Two files compared whole: every frame both hold is told in order and counted, the file
// that runs short is named, a stop asked for ends the comparison before the next frame, and
// a file that cannot be opened or read, or is cut short while compared, fails with the
// sentence the window and the report show.
#include "compare/filecomparison.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const FrameLayout Layout = MakeFrameLayout(4, 4, YUV400);

// A file whose reads fail though it opens as a regular file: this process's memory, whose
// first page is never mapped.
const QString Unreadable = QStringLiteral("/proc/self/mem");

} // namespace

class TFileComparisonTest : public QObject
{
    Q_OBJECT

private slots:
    void comparesTheFramesBothHold_data();
    void comparesTheFramesBothHold();
    void pairsTheFileWithTheReferenceShifted_data();
    void pairsTheFileWithTheReferenceShifted();
    void stopsBeforeTheNextFrame();
    void failures_data();
    void failures();
    void aFileCutShortWhileComparedFails();
    void wordsAtAnOddPlaceCompareAsAtAnEvenOne();

private:
    // Frames frames, frame i's samples all i + Shift, but for frame Changed's first.
    QString WriteFrames(const QString &Name, int Frames, int Changed = -1, int Shift = 0);

    QTemporaryDir Dir;
};

QString TFileComparisonTest::WriteFrames(const QString &Name, int Frames, int Changed, int Shift)
{
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return QString();
    for (int i = 0; i < Frames; ++i) {
        QByteArray Frame(Layout.FrameBytes, char(i + Shift));
        if (i == Changed)
            Frame[0] = char(i + 1);
        File.write(Frame);
    }
    return Path;
}

void TFileComparisonTest::comparesTheFramesBothHold_data()
{
    QTest::addColumn<int>("FileFrames");
    QTest::addColumn<int>("ReferenceFrames");
    QTest::addColumn<int>("Changed"); // in the reference
    QTest::addColumn<ShorterFile>("Shorter");

    QTest::newRow("equal") << 5 << 5 << -1 << ShorterFile::Neither;
    QTest::newRow("one frame differs") << 5 << 5 << 3 << ShorterFile::Neither;
    QTest::newRow("file shorter") << 3 << 5 << -1 << ShorterFile::File;
    QTest::newRow("reference shorter") << 5 << 2 << 1 << ShorterFile::Reference;
    QTest::newRow("differs past the shorter's end") << 5 << 2 << 4 << ShorterFile::Reference;
    QTest::newRow("one of them empty") << 0 << 4 << -1 << ShorterFile::File;
}

void TFileComparisonTest::comparesTheFramesBothHold()
{
    QFETCH(int, FileFrames);
    QFETCH(int, ReferenceFrames);
    QFETCH(int, Changed);
    QFETCH(ShorterFile, Shorter);
    const int Both = std::min(FileFrames, ReferenceFrames);
    const bool Differs = Changed >= 0 && Changed < Both;

    FileComparison Pair;
    QVERIFY(Pair.Open(WriteFrames("file", FileFrames), WriteFrames("reference", ReferenceFrames, Changed)));
    QVERIFY(Pair.Start(Layout, Layout));
    QList<int> Told, ToldDiffering;
    ComparisonCalls Calls;
    Calls.FrameCompared = [&](int Frame, const FrameComparison &C) {
        Told << Frame;
        if (!C.Identical())
            ToldDiffering << Frame;
    };
    const Result<FilesCompared> Compared = Pair.Run(Calls);
    QVERIFY2(Compared, qPrintable(Compared.Why()));

    QList<int> Expected;
    for (int i = 0; i < Both; ++i)
        Expected << i;
    QCOMPARE(Told, Expected);
    QCOMPARE(ToldDiffering, Differs ? QList<int>{Changed} : QList<int>());
    QCOMPARE(Compared->Totals.Frames, Both);
    QCOMPARE(Compared->Totals.Identical, Both - int(Differs));
    QCOMPARE(Compared->Totals.FirstDifferent, Differs ? Changed : -1);
    QCOMPARE(Compared->Shorter, Shorter);
    QVERIFY(!Compared->Stopped);
}

// The file's frame i holds what the reference's i + Offset does, so every pair the offset
// makes is identical but for the reference's frame Changed; the frames are told by the
// file's numbers.
void TFileComparisonTest::pairsTheFileWithTheReferenceShifted_data()
{
    QTest::addColumn<int>("Offset");
    QTest::addColumn<int>("FileFrames");
    QTest::addColumn<int>("ReferenceFrames");
    QTest::addColumn<int>("Changed"); // in the reference
    QTest::addColumn<QList<int>>("Told");
    QTest::addColumn<int>("FirstDifferent");
    QTest::addColumn<ShorterFile>("Shorter");

    QTest::newRow("reference later") << 2 << 5 << 5 << 3 << QList<int>{0, 1, 2} << 1 << ShorterFile::Reference;
    QTest::newRow("reference earlier") << -2 << 5 << 5 << 1 << QList<int>{2, 3, 4} << 3 << ShorterFile::File;
    QTest::newRow("both end together") << 3 << 4 << 7 << -1 << QList<int>{0, 1, 2, 3} << -1 << ShorterFile::Neither;
    QTest::newRow("past the reference's end") << 5 << 5 << 5 << -1 << QList<int>{} << -1 << ShorterFile::Reference;
    QTest::newRow("past the file's end") << -6 << 5 << 5 << -1 << QList<int>{} << -1 << ShorterFile::File;
    // An empty file cannot be mapped: both are read, the file's first frames read past.
    QTest::newRow("read") << -2 << 5 << 0 << -1 << QList<int>{} << -1 << ShorterFile::Reference;
}

void TFileComparisonTest::pairsTheFileWithTheReferenceShifted()
{
    QFETCH(int, Offset);
    QFETCH(int, FileFrames);
    QFETCH(int, ReferenceFrames);
    QFETCH(int, Changed);
    QFETCH(QList<int>, Told);
    QFETCH(int, FirstDifferent);
    QFETCH(ShorterFile, Shorter);

    FileComparison Pair;
    QVERIFY(Pair.Open(WriteFrames("file", FileFrames, -1, Offset), WriteFrames("reference", ReferenceFrames, Changed)));
    QVERIFY(Pair.Start(Layout, Layout, Offset));
    QList<int> Frames;
    ComparisonCalls Calls;
    Calls.FrameCompared = [&](int Frame, const FrameComparison &) { Frames << Frame; };
    const Result<FilesCompared> Compared = Pair.Run(Calls);
    QVERIFY2(Compared, qPrintable(Compared.Why()));
    QCOMPARE(Frames, Told);
    QCOMPARE(Compared->Totals.Frames, int(Told.size()));
    QCOMPARE(Compared->Totals.FirstDifferent, FirstDifferent);
    QCOMPARE(Compared->Shorter, Shorter);
    QCOMPARE(PairedFrames(FileFrames, ReferenceFrames, Offset), int(Told.size()));
}

void TFileComparisonTest::stopsBeforeTheNextFrame()
{
    FileComparison Pair;
    QVERIFY(Pair.Open(WriteFrames("long file", 50), WriteFrames("long reference", 50)));
    QVERIFY(Pair.Start(Layout, Layout));
    std::atomic<bool> Stop{false};
    int Told = 0;
    ComparisonCalls Calls;
    Calls.Stop = &Stop;
    Calls.FrameCompared = [&](int Frame, const FrameComparison &) {
        ++Told;
        if (Frame == 2)
            Stop = true;
    };
    const Result<FilesCompared> Compared = Pair.Run(Calls);
    QVERIFY(Compared);
    QVERIFY(Compared->Stopped);
    QCOMPARE(Told, 3);
    QCOMPARE(Compared->Totals.Frames, 3);
}

void TFileComparisonTest::failures_data()
{
    QTest::addColumn<QString>("File");
    QTest::addColumn<QString>("Reference");
    QTest::addColumn<bool>("Opens");
    QTest::addColumn<QString>("Why");

    const QString Frames = WriteFrames("frames", 3), Missing = Dir.filePath("missing");
    QTest::newRow("file missing") << Missing << Frames << false << Missing + " cannot be read.";
    QTest::newRow("reference missing") << Frames << Missing << false << Missing + " cannot be read.";
    QTest::newRow("reference a folder") << Frames << Dir.path() << false << Dir.path() + " cannot be read.";
    QTest::newRow("file unreadable") << Unreadable << Frames << true << "Reading " + Unreadable + " failed after 0 frame(s).";
    QTest::newRow("reference unreadable") << Frames << Unreadable << true << "Reading " + Unreadable + " failed after 0 frame(s).";
}

void TFileComparisonTest::failures()
{
    QFETCH(QString, File);
    QFETCH(QString, Reference);
    QFETCH(bool, Opens);
    QFETCH(QString, Why);

    FileComparison Pair;
    const Result<void> Opened = Pair.Open(File, Reference);
    QCOMPARE(Opened.Ok(), Opens);
    if (!Opens) {
        QCOMPARE(Opened.Why(), Why);
        return;
    }
    QVERIFY(Pair.Start(Layout, Layout));
    const Result<FilesCompared> Compared = Pair.Run(ComparisonCalls());
    QVERIFY(!Compared);
    QCOMPARE(Compared.Why(), Why);
}

void TFileComparisonTest::aFileCutShortWhileComparedFails()
{
    // Frames of a page each (on 4 KiB pages), many more than are compared ahead of the one
    // told, cut inside frame 1 once frame 0 is told: frames past the cut are read after it.
    const FrameLayout PageFrames = MakeFrameLayout(64, 64, YUV400);
    constexpr int Frames = 2000;
    const QString Path = Dir.filePath("cut while compared");
    {
        QFile File(Path);
        QVERIFY(File.open(QIODevice::WriteOnly));
        for (int i = 0; i < Frames; ++i)
            File.write(QByteArray(PageFrames.FrameBytes, char(i)));
    }
    FileComparison Pair;
    QVERIFY(Pair.Open(Path, Path));
    QVERIFY(Pair.Start(PageFrames, PageFrames));
    QList<int> Told;
    ComparisonCalls Calls;
    Calls.FrameCompared = [&](int Frame, const FrameComparison &) {
        Told << Frame;
        if (Frame == 0)
            QVERIFY(truncate(QFile::encodeName(Path).constData(), PageFrames.FrameBytes + 100) == 0);
    };
    const Result<FilesCompared> Compared = Pair.Run(Calls);
    QVERIFY(!Compared);
    QVERIFY(!Told.isEmpty() && Told.size() < Frames);
    QCOMPARE(Compared.Why(), QStringLiteral("Reading %1 failed after %2 frame(s).").arg(Path).arg(Told.size()));
}

// A Y4M file whose header leaves its 10-bit words at odd places, compared with the same
// frames raw: the same numbers, frame by frame.
void TFileComparisonTest::wordsAtAnOddPlaceCompareAsAtAnEvenOne()
{
    const FrameLayout Words = MakeFrameLayout(16, 8, YUV420P10);
    constexpr int Frames = 6;
    QByteArray Raw, Reference, Y4M("YUV4MPEG2 W16 H8 C420p10 XAB\n");
    QVERIFY(Y4M.size() % 2 == 1); // and "FRAME\n" keeps every frame odd
    for (int i = 0; i < Frames * Words.FrameBytes / 2; ++i) {
        const int Value = (i * 37 + i / 5) % 1024, Other = (Value + i % 3) % 1024;
        Raw += char(Value & 0xff);
        Raw += char(Value >> 8);
        Reference += char(Other & 0xff);
        Reference += char(Other >> 8);
    }
    for (int f = 0; f < Frames; ++f)
        Y4M += "FRAME\n" + Raw.mid(f * Words.FrameBytes, Words.FrameBytes);
    const auto Write = [&](const QString &Name, const QByteArray &Bytes) {
        QFile File(Dir.filePath(Name));
        return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size() ? File.fileName() : QString();
    };
    QList<QList<double>> Found[2];
    const QString Files[2] = {Write("words.yuv", Raw), Write("words.y4m", Y4M)};
    const QString ReferencePath = Write("reference.yuv", Reference);
    for (int k = 0; k < 2; ++k) {
        FileComparison Pair;
        QVERIFY(Pair.Open(Files[k], ReferencePath));
        QVERIFY(Pair.Start(Words, Words));
        ComparisonCalls Calls;
        Calls.FrameCompared = [&](int, const FrameComparison &C) {
            Found[k] << QList<double>{double(C.Plane[0].SquaredError), double(C.Plane[1].MaxAt),
                                      double(C.Plane[2].Differing), C.LumaSSIM};
        };
        const Result<FilesCompared> Compared = Pair.Run(Calls);
        QVERIFY2(Compared, qPrintable(Compared.Why()));
        QCOMPARE(Compared->Totals.Frames, Frames);
    }
    QCOMPARE(Found[1], Found[0]);
    QVERIFY(Found[0][0][0] > 0);
}

QTEST_GUILESS_MAIN(TFileComparisonTest)
#include "tst_filecomparison.moc"
