// A file's figures whole: every frame's come in order and equal its own, worked out beside
// the frame before it; a stop asked for ends the run before the next frame; a file that
// cannot be opened or read, or is cut short while measured, fails naming it.
#include "figures/filefigures.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// A file whose reads fail though it opens as a regular file: this process's memory, whose
// first page is never mapped.
const QString Unreadable = QStringLiteral("/proc/self/mem");

const uint8_t *SamplesOf(const QByteArray &Bytes, qsizetype At = 0)
{
    return reinterpret_cast<const uint8_t *>(Bytes.constData()) + At;
}

} // namespace

class TFileFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFrameInOrder_data();
    void everyFrameInOrder();
    void stopsBeforeTheNextFrame();
    void failures_data();
    void failures();
    void aFileCutShortWhileMeasuredFails();

private:
    // Frames frames of random samples, after Header when there is one (a Y4M file's, each
    // frame then behind its frame line); the frames' samples alone in Samples.
    QString WriteFrames(const QString &Name, const FrameLayout &Layout, int Frames, QByteArray &Samples,
                        const QByteArray &Header = QByteArray());

    QTemporaryDir Dir;
};

QString TFileFiguresTest::WriteFrames(const QString &Name, const FrameLayout &Layout, int Frames, QByteArray &Samples,
                                      const QByteArray &Header)
{
    QRandomGenerator Random(11);
    Samples = QByteArray(qsizetype(Layout.FrameBytes) * Frames, Qt::Uninitialized);
    for (char &Byte : Samples)
        Byte = char(Random.bounded(256));
    // Words kept to their ten bits, as a file of that depth holds them.
    if (SampleBits(Layout.Format) == 10)
        for (qsizetype i = 1; i < Samples.size(); i += 2)
            Samples[i] = char(Samples[i] & 3);
    const QString Path = Dir.filePath(Name);
    QFile File(Path);
    if (!File.open(QIODevice::WriteOnly))
        return QString();
    File.write(Header);
    for (int i = 0; i < Frames; ++i) {
        if (!Header.isEmpty())
            File.write("FRAME\n");
        File.write(Samples.constData() + qsizetype(i) * Layout.FrameBytes, Layout.FrameBytes);
    }
    return Path;
}

void TFileFiguresTest::everyFrameInOrder_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("Frames");
    QTest::addColumn<QByteArray>("Header");
    QTest::newRow("no frame") << int(YUV420) << 0 << QByteArray();
    QTest::newRow("one frame") << int(YUV420) << 1 << QByteArray();
    QTest::newRow("more frames than are measured ahead") << int(YUV420) << 300 << QByteArray();
    // A header of odd length leaves the words at odd places.
    QTest::newRow("10-bit words at odd places") << int(YUV420P10) << 40
                                                << QByteArray("YUV4MPEG2 W16 H8 F25:1 C420p10\n");
}

void TFileFiguresTest::everyFrameInOrder()
{
    QFETCH(int, Format);
    QFETCH(int, Frames);
    QFETCH(QByteArray, Header);
    const FrameLayout Layout = MakeFrameLayout(16, 8, Format);
    QByteArray Samples;
    FileFigures File;
    QVERIFY(File.Open(WriteFrames(QTest::currentDataTag(), Layout, Frames, Samples, Header)));
    QVERIFY(File.Start(Layout));
    int Next = 0;
    FiguresCalls Calls;
    Calls.FrameMeasured = [&](int Frame, const FrameFigures &Figures) {
        QCOMPARE(Frame, Next++);
        const qsizetype At = qsizetype(Frame) * Layout.FrameBytes;
        const FrameFigures Own = FiguresOf(Layout, SamplesOf(Samples, At),
                                           Frame > 0 ? SamplesOf(Samples, At - Layout.FrameBytes) : nullptr);
        QCOMPARE(Figures.Planes, 3);
        for (int p = 0; p < 3; ++p) {
            const PlaneFigures &A = Figures.Plane[p], &B = Own.Plane[p];
            QCOMPARE((QList<qint64>{A.Min, A.Max, qint64(A.Sum), A.Count, A.HasPrevious, qint64(A.AbsDifference)}),
                     (QList<qint64>{B.Min, B.Max, qint64(B.Sum), B.Count, B.HasPrevious, qint64(B.AbsDifference)}));
        }
    };
    const Result<FiguresFound> Found = File.Run(Calls);
    QVERIFY2(Found, qPrintable(Found.Why()));
    QCOMPARE(Next, Frames);
    QCOMPARE(Found->Frames, Frames);
    QVERIFY(!Found->Stopped);
}

void TFileFiguresTest::stopsBeforeTheNextFrame()
{
    const FrameLayout Layout = MakeFrameLayout(4, 4, YUV400);
    QByteArray Samples;
    FileFigures File;
    QVERIFY(File.Open(WriteFrames("long file", Layout, 50, Samples)));
    QVERIFY(File.Start(Layout));
    std::atomic<bool> Stop{false};
    int Told = 0;
    FiguresCalls Calls;
    Calls.Stop = &Stop;
    Calls.FrameMeasured = [&](int Frame, const FrameFigures &) {
        ++Told;
        if (Frame == 2)
            Stop = true;
    };
    const Result<FiguresFound> Found = File.Run(Calls);
    QVERIFY(Found);
    QVERIFY(Found->Stopped);
    QCOMPARE(Told, 3);
    QCOMPARE(Found->Frames, 3);
}

void TFileFiguresTest::failures_data()
{
    QTest::addColumn<QString>("Path");
    QTest::addColumn<int>("Format");
    QTest::addColumn<QString>("Why");

    QByteArray Samples;
    const QString Frames = WriteFrames("frames", MakeFrameLayout(6, 2, V210), 3, Samples);
    const QString Missing = Dir.filePath("missing");
    QTest::newRow("missing") << Missing << int(YUV400) << Missing + " cannot be read.";
    QTest::newRow("a folder") << Dir.path() << int(YUV400) << Dir.path() + " cannot be read.";
    QTest::newRow("v210") << Frames << int(V210) << "v210 files are not measured sample by sample.";
    QTest::newRow("unreadable") << Unreadable << int(YUV400) << "Reading " + Unreadable + " failed after 0 frame(s).";
}

void TFileFiguresTest::failures()
{
    QFETCH(QString, Path);
    QFETCH(int, Format);
    QFETCH(QString, Why);

    FileFigures File;
    Result<void> Started = File.Open(Path);
    if (Started)
        Started = File.Start(MakeFrameLayout(6, 2, Format));
    if (!Started) {
        QCOMPARE(Started.Why(), Why);
        return;
    }
    const Result<FiguresFound> Found = File.Run(FiguresCalls());
    QVERIFY(!Found);
    QCOMPARE(Found.Why(), Why);
}

void TFileFiguresTest::aFileCutShortWhileMeasuredFails()
{
    // Frames of a page each (on 4 KiB pages), many more than are measured ahead of the one
    // told, cut inside frame 1 once frame 0 is told: frames past the cut are read after it.
    const FrameLayout PageFrames = MakeFrameLayout(64, 64, YUV400);
    constexpr int Frames = 2000;
    QByteArray Samples;
    const QString Path = WriteFrames("cut while measured", PageFrames, Frames, Samples);
    FileFigures File;
    QVERIFY(File.Open(Path));
    QVERIFY(File.Start(PageFrames));
    QList<int> Told;
    FiguresCalls Calls;
    Calls.FrameMeasured = [&](int Frame, const FrameFigures &) {
        Told << Frame;
        if (Frame == 0)
            QVERIFY(truncate(QFile::encodeName(Path).constData(), PageFrames.FrameBytes + 100) == 0);
    };
    const Result<FiguresFound> Found = File.Run(Calls);
    QVERIFY(!Found);
    QVERIFY(!Told.isEmpty() && Told.size() < Frames);
    QCOMPARE(Found.Why(), QStringLiteral("Reading %1 failed after %2 frame(s).").arg(Path).arg(Told.size()));
}

QTEST_GUILESS_MAIN(TFileFiguresTest)
#include "tst_filefigures.moc"
