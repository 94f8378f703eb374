// Reading a frame: the byte offset of a frame far past 4 GiB, pictures of any size in turn,
// no stale bytes after a short read, and a refresh that goes back to the file.

#include "yuvreader_testing.h"

#include "convert/frameconvert.h"

#include <QTemporaryDir>
#include <QtTest>

#include <random>
#include <vector>

class TestYUVReaderFrameRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ReachesAFramePast4GiB_data();
    void ReachesAFramePast4GiB();
    void ChangesSizeBothWays();
    void ShortReadShowsNoStaleBytes_data();
    void ShortReadShowsNoStaleBytes();
    void RefreshReadsTheFileAgain();

private:
    QTemporaryDir Dir;
};

void TestYUVReaderFrameRead::initTestCase()
{
    QVERIFY(Dir.isValid());
}

// The picture the reader should show for these frame bytes.
static std::vector<unsigned char> Converted(const QByteArray &Frame, int W, int H, int Format)
{
    std::vector<unsigned char> RGB(3 * size_t(W) * H);
    ConvertFrameToRGB(MakeFrameLayout(W, H, Format), reinterpret_cast<const unsigned char *>(Frame.constData()),
                      PlaneMask(), ClassicColours, RGB.data());
    return RGB;
}

static bool SamePicture(const unsigned char *pRGB, const std::vector<unsigned char> &Expected)
{
    return pRGB && std::equal(Expected.begin(), Expected.end(), pRGB);
}

void TestYUVReaderFrameRead::ReachesAFramePast4GiB_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("Frame");

    QTest::newRow("1080p 444, frame 1000 at 6.2 GB") << 1920 << 1080 << int(YUV444) << 1000;
    QTest::newRow("4K 420, frame 400 at 5.0 GB") << 3840 << 2160 << int(YUV420) << 400;
    QTest::newRow("4K 422, frame 300 at 5.0 GB") << 3840 << 2160 << int(YUV422) << 300;
    QTest::newRow("4K 444, frame 200 at 5.0 GB") << 3840 << 2160 << int(YUV444) << 200;
    QTest::newRow("4K P010, frame 300 at 7.5 GB") << 3840 << 2160 << int(P010) << 300;
    QTest::newRow("4K 444 16-bit, frame 100 at 5.0 GB") << 3840 << 2160 << int(YUV444P16) << 100;
    QTest::newRow("1080p v210, frame 1000 at 5.5 GB") << 1920 << 1080 << int(V210) << 1000;
    QTest::newRow("4K BGRA, frame 200 at 6.6 GB") << 3840 << 2160 << int(BGRA) << 200;
}

// The frame carries a ramp through all three planes that repeats every 251 bytes, so a
// frame read from anywhere else, or with a plane off by any number of bytes, shows a
// different picture; its neighbours are holes, and a trailing piece of a frame is ignored.
void TestYUVReaderFrameRead::ReachesAFramePast4GiB()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(int, Frame);

    const qint64 F = FrameSize(W, H, Format);
    QByteArray Marker(F, Qt::Uninitialized);
    for (qint64 i = 0; i < F; ++i)
        Marker[i] = char(i % 251);
    const std::vector<unsigned char> Expected = Converted(Marker, W, H, Format);

    const QString Path = Dir.filePath("sparse.yuv");
    QVERIFY(WriteSparseFile(Path, (Frame + 2) * F + 7, Frame * F, Marker));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(W, H, Format);
    QCOMPARE(Reader.GetFrameCount(), Frame + 2);

    SignalLog Log(Reader);
    Reader.GotoPos(Frame);
    QCOMPARE(Log.Take(), QStringList({QString("Number %1").arg(Frame),
                                      QString("Ready %1 (%2,%3,%4)").arg(Frame).arg(Expected[0])
                                          .arg(Expected[1]).arg(Expected[2])}));
    QVERIFY(SamePicture(Log.LastRGB, Expected));

    Reader.Next();
    QVERIFY(!SamePicture(Log.LastRGB, Expected));
    QFile::remove(Path);
}

// One reader goes from a 4K picture to small ones and back, through odd sizes and every
// layout; each time it must read and show the first frame at exactly the new size.
void TestYUVReaderFrameRead::ChangesSizeBothWays()
{
    const struct {
        int W, H, Format;
    } Steps[] = {{3840, 2160, YUV444}, {176, 144, YUV420}, {1, 1, YUV420},
                 {3841, 2161, YUV422}, {175, 145, YUV444}, {3840, 2160, YUV420}};
    QByteArray Bytes(FrameSize(3841, 2161, YUV444), Qt::Uninitialized);
    std::mt19937 Rng(7);
    for (char &Byte : Bytes)
        Byte = char(Rng());
    const QString Path = Dir.filePath("random.yuv");
    QVERIFY(WriteFile(Path, Bytes));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(Path), 0);
    for (const auto &Step : Steps) {
        Reader.SetParams(Step.W, Step.H, Step.Format);
        const int Frames = int(Bytes.size() / FrameSize(Step.W, Step.H, Step.Format));
        const QString Where = QString("%1 x %2 in layout %3").arg(Step.W).arg(Step.H).arg(Step.Format);
        QVERIFY2(Log.Take().startsWith(QString("Params %1 %2 %3").arg(Step.W).arg(Step.H).arg(Frames - 1)),
                 qPrintable(Where));
        QVERIFY2(SamePicture(Log.LastRGB, Converted(Bytes, Step.W, Step.H, Step.Format)), qPrintable(Where));
    }
}

void TestYUVReaderFrameRead::ShortReadShowsNoStaleBytes_data()
{
    QTest::addColumn<bool>("TruncateWhileOpen");
    QTest::addColumn<QByteArray>("Short");
    QTest::addColumn<QByteArray>("Planes");

    const QByteArray Luma(25344, char(100)), Chroma(6336, char(128));
    const QByteArray LumaCut = QByteArray(1000, char(255)) + QByteArray(24344, 0) + Chroma + Chroma;
    const QByteArray UCut = Luma + QByteArray(3000, char(200));
    const QByteArray VCut = Luma + QByteArray(6336, char(200)) + QByteArray(10, char(30));
    const QByteArray UCutPlanes = UCut + QByteArray(3336, char(128)) + Chroma;
    const QByteArray VCutPlanes = VCut + QByteArray(6326, char(128));

    for (const bool Truncate : {false, true}) {
        const char *When = Truncate ? "truncated while open" : "after a full frame of another file";
        QTest::addRow("luma cut short, %s", When) << Truncate << LumaCut.left(1000) << LumaCut;
        QTest::addRow("U cut short, %s", When) << Truncate << UCut << UCutPlanes;
        QTest::addRow("V cut short, %s", When) << Truncate << VCut << VCutPlanes;
    }
}

// A colourful full frame is on screen first; what the short file lacks must read as black
// luma and neutral chroma, never as that frame's bytes.
void TestYUVReaderFrameRead::ShortReadShowsNoStaleBytes()
{
    QFETCH(bool, TruncateWhileOpen);
    QFETCH(QByteArray, Short);
    QFETCH(QByteArray, Planes);

    const QByteArray Colourful = UniformFrame(176, 144, YUV420, char(180), char(60), char(220));
    const QString FullPath = Dir.filePath("full.yuv");
    const QString ShortPath = Dir.filePath("short.yuv");
    QVERIFY(WriteFile(FullPath, Colourful + Colourful));
    QVERIFY(WriteFile(ShortPath, Short));

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(FullPath), 0);
    Reader.SetParams(176, 144, YUV420);
    Reader.GotoPos(1);
    QVERIFY(SamePicture(Log.LastRGB, Converted(Colourful, 176, 144, YUV420)));

    if (TruncateWhileOpen) {
        QVERIFY(WriteFile(FullPath, Colourful + Short));
        Reader.SetUEnable(Qt::Checked);
    } else {
        QCOMPARE(Reader.Open(ShortPath), 0);
        Reader.SetParams(176, 144, YUV420);
    }
    QVERIFY(SamePicture(Log.LastRGB, Converted(Planes, 176, 144, YUV420)));
}

// Frame 5 changes in the file behind the reader's back; switching U off must show the new
// bytes with U neutral, and switching it on again the new colour.
void TestYUVReaderFrameRead::RefreshReadsTheFileAgain()
{
    const QString Path = Dir.filePath("ten-frames.yuv");
    QVERIFY(WriteFile(Path, NumberedClip(10)));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(176, 144, YUV420);
    Reader.GotoPos(5);

    QFile File(Path);
    QVERIFY(File.open(QIODevice::ReadWrite) && File.seek(5 * 38016));
    File.write(UniformFrame(176, 144, YUV420, 77, char(200), char(128)));
    File.close();

    SignalLog Log(Reader);
    Reader.SetUEnable(Qt::Unchecked);
    QCOMPARE(Log.Take(), QStringList{"Ready 5 (77,77,77)"});
    Reader.SetUEnable(Qt::Checked);
    QCOMPARE(Log.Take(), QStringList{"Ready 5 (77,52,205)"});
    QCOMPARE(Reader.GetCurrentFrame(), 5);
}

QTEST_GUILESS_MAIN(TestYUVReaderFrameRead)
#include "tst_yuvreader_frameread.moc"
