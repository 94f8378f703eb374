// Reading a frame: the byte offset of a frame far past 4 GiB, no stale bytes after a short
// read, and a refresh that goes back to the file.

#include "yuvreader_testing.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vector>

class TestYUVReaderFrameRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ReachesAFramePast4GiB();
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

// The picture the reader should show for these planes.
static std::vector<unsigned char> Converted(const QByteArray &Planes, int W, int H, int Format)
{
    const int C = ChromaPlaneSize(W, H, Format);
    const auto *pY = reinterpret_cast<const unsigned char *>(Planes.constData());
    std::vector<unsigned char> RGB(3 * size_t(W) * H);
    ConvertYUVToRGB(pY, pY + W * H, pY + W * H + C, W, H, Format, PlaneMask(), RGB.data());
    return RGB;
}

static bool SamePicture(const unsigned char *pRGB, const std::vector<unsigned char> &Expected)
{
    return pRGB && std::equal(Expected.begin(), Expected.end(), pRGB);
}

// Frame 1000 of 1920 x 1080 444 starts at byte 6,220,800,000. It carries a luma ramp that
// repeats every 251 bytes, so a frame off by any number of bytes shows a different picture;
// its neighbours are holes. The bottom-left pixel is luma sample 1079 * 1920, 177 on the ramp.
void TestYUVReaderFrameRead::ReachesAFramePast4GiB()
{
    const int W = 1920, H = 1080;
    const qint64 F = 6220800;
    QByteArray Marker = UniformFrame(W, H, YUV444, 0, char(128), char(128));
    for (int i = 0; i < W * H; ++i)
        Marker[i] = char(i % 251);

    const QString Path = Dir.filePath("sparse-full-hd.yuv");
    QVERIFY(WriteSparseFile(Path, 1002 * F, 1000 * F, Marker));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    Reader.SetParams(W, H, YUV444);
    QCOMPARE(Reader.GetFrameCount(), 1002);

    SignalLog Log(Reader);
    Reader.GotoPos(1000);
    QCOMPARE(Log.Take(), QStringList({"Number 1000", "Ready 1000 (177,177,177)"}));
    QVERIFY(SamePicture(Log.LastRGB, Converted(Marker, W, H, YUV444)));

    Reader.Next();
    QVERIFY(!SamePicture(Log.LastRGB, Converted(Marker, W, H, YUV444)));
    QFile::remove(Path);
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
