// Applying picture parameters: the frame count that follows from the file size, the order of
// the warning, the announcement and frame 0, and the geometries that must be refused.

#include "yuvreader_testing.h"

#include <QTemporaryDir>
#include <QtTest>

#include <climits>

// Drives a reader over real files in a temporary directory and checks what SetParams reports and
// what state it leaves. A ten-frame clip written once up front is shared by the tests that need a
// plain picture, while those about file size write their own files. Most tests build a fresh
// reader, open a file, attach a signal log and then call SetParams, so the log holds just what
// that call emitted. Accepted parameters are judged by the order of signals, refused ones by an
// empty log and unchanged getters.
class TestYUVReaderSetParams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void CountsWholeFrames_data();
    void CountsWholeFrames();
    void FileShorterThanAFrameWarnsFirst();
    void RefusesSizesPastTheLimit_data();
    void RefusesSizesPastTheLimit();
    void IgnoredWithoutAFile();
    void KeepsThePlaneMasks();
    void PlanesSwitchedOnAnnouncementShowWithFrameZero();

private:
    QTemporaryDir Dir;
    QString ClipPath;
};

// Qt Test runs this before the other slots and skips them all if a check here fails, so they can
// rely on ClipPath. The clip holds 10 frames of 38016 bytes, 380160 in all.
void TestYUVReaderSetParams::initTestCase()
{
    QVERIFY(Dir.isValid());
    ClipPath = Dir.filePath("ten-frames.yuv");
    QVERIFY(WriteFile(ClipPath, NumberedClip(10)));
}

void TestYUVReaderSetParams::CountsWholeFrames_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<qint64>("FileSize");
    QTest::addColumn<int>("Frames");

    // A 176 x 144 luma plane is 25344 bytes. 4:2:0 adds two chroma planes of 6336 for 38016, 4:2:2
    // two of 12672 for 50688, and 4:4:4 two of 25344 for 76032.
    QTest::newRow("420 whole frames") << 176 << 144 << 0 << qint64(38016) * 4 << 4;
    QTest::newRow("420 one byte more") << 176 << 144 << 0 << qint64(38016) * 4 + 1 << 4;
    QTest::newRow("420 one million bytes") << 176 << 144 << 0 << qint64(1000000) << 26;
    // At an odd width a chroma plane is a quarter of the luma area, 25200 / 4 = 6300 bytes, giving
    // 37800 a frame. Rounding the chroma width up to 88 would give 6336 a plane, and this file
    // would then hold only two whole frames.
    QTest::newRow("420 odd width exact") << 175 << 144 << 0 << qint64(37800) * 3 << 3;
    QTest::newRow("420 odd width one byte less") << 175 << 144 << 0 << qint64(37800) * 3 - 1 << 2;
    QTest::newRow("422 exact") << 176 << 144 << 1 << qint64(50688) * 2 << 2;
    QTest::newRow("422 one byte less") << 176 << 144 << 1 << qint64(50688) * 2 - 1 << 1;
    QTest::newRow("444 exact") << 176 << 144 << 2 << qint64(76032) * 2 << 2;
    QTest::newRow("444 one byte less") << 176 << 144 << 2 << qint64(76032) * 2 - 1 << 1;
    // The size is 6,227,020,807 bytes, so a 32-bit size or offset would give a wrong count. The 7
    // spare bytes must not add a frame.
    QTest::newRow("444 full HD past 4 GiB") << 1920 << 1080 << 2 << qint64(6220800) * 1001 + 7 << 1001;
    QTest::newRow("unknown format code read as 420") << 176 << 144 << 7 << qint64(38016) * 3 << 3;
    QTest::newRow("negative format code read as 420") << 176 << 144 << -1 << qint64(38016) * 3 << 3;
    QTest::newRow("empty file") << 176 << 144 << 0 << qint64(0) << 0;
    // One-byte frames: the count of a 4 GiB + 5 file does not fit an int and must not wrap to 5.
    QTest::newRow("more frames than an int holds") << 1 << 1 << 0 << (qint64(1) << 32) + 5 << INT_MAX;
}

void TestYUVReaderSetParams::CountsWholeFrames()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(qint64, FileSize);
    QFETCH(int, Frames);

    const QString Path = Dir.filePath("sized.yuv");
    QVERIFY(WriteSparseFile(Path, FileSize, 0, QByteArray()));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    SignalLog Log(Reader);
    Reader.SetParams(W, H, Format);
    // Removed before the checks, because a failing QCOMPARE returns at once and would leave the
    // file behind. The reader's open stream does not need the name any more.
    QFile::remove(Path);

    QCOMPARE(Reader.GetFrameCount(), Frames);
    const QStringList Signals = Log.Take();
    // Compares two booleans, so the warning must appear for a count of 0 and must be absent for
    // every other count.
    QCOMPARE(Signals.contains("Warning File too small. Frame count is 0."), Frames == 0);
    // The announcement carries the last frame's index, not the count: 26 frames give 25, and an
    // empty file gives -1.
    QVERIFY(Signals.contains(QString("Params %1 %2 %3").arg(W).arg(H).arg(Frames - 1)));
}

// The warning, then the parameters with -1 as the last frame, then whatever the file holds of
// frame 0: here 1000 white luma samples, so the bottom-left pixel lies past the data.
void TestYUVReaderSetParams::FileShorterThanAFrameWarnsFirst()
{
    // 1000 bytes fill luma rows 0 to 4 and 120 samples of row 5 (5 * 176 + 120).
    const QString Path = Dir.filePath("thousand-bytes.yuv");
    QVERIFY(WriteFile(Path, QByteArray(1000, char(255))));
    TYUVReader Reader;
    QCOMPARE(Reader.Open(Path), 0);
    SignalLog Log(Reader);
    QSignalSpy Warnings(&Reader, &TYUVReader::ShowWarning);
    QSignalSpy Params(&Reader, &TYUVReader::NewPictureParams);
    QSignalSpy Numbers(&Reader, &TYUVReader::NewFrameNumber);
    QSignalSpy Frames(&Reader, &TYUVReader::NewFrameReady);
    QSignalSpy Ends(&Reader, &TYUVReader::EndOfFileReached);
    QSignalSpy Errors(&Reader, &TYUVReader::ErrorOccured);
    Reader.SetParams(176, 144, YUV420);

    const QStringList Expected{"Warning File too small. Frame count is 0.", "Params 176 144 -1",
                               "Number 0", "Ready 0 (0,0,0)"};
    QCOMPARE(Log.Take(), Expected);
    QCOMPARE(Warnings, QList<QVariantList>({{QString("File too small. Frame count is 0.")}}));
    QCOMPARE(Params, QList<QVariantList>({{176, 144, -1}}));
    QCOMPARE(Numbers, QList<QVariantList>({{0}}));
    // Only the frame number is compared, since the first argument is a buffer address that no test
    // can predict.
    QCOMPARE(Frames.size(), 1);
    QCOMPARE(Frames[0][1].toInt(), 0);
    QCOMPARE(Ends.size(), 0);
    QCOMPARE(Errors.size(), 0);
    QCOMPARE(Reader.GetFrameCount(), 0);
    QCOMPARE(Reader.GetCurrentFrame(), 0);
}

void TestYUVReaderSetParams::RefusesSizesPastTheLimit_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<bool>("Accepted");

    QTest::newRow("zero width") << 0 << 144 << false;
    QTest::newRow("zero height") << 176 << 0 << false;
    QTest::newRow("negative width") << -176 << 144 << false;
    QTest::newRow("negative height") << 176 << -144 << false;
    // The product is 4, so a check on the area alone would let this pair through.
    QTest::newRow("both negative, positive product") << -2 << -2 << false;
    QTest::newRow("one column too many") << 16385 << 16384 << false;
    QTest::newRow("one row too many") << 16384 << 16385 << false;
    QTest::newRow("one line too long, small area") << 16385 << 1 << false;
    QTest::newRow("one column too tall, small area") << 1 << 16385 << false;
    // 65536 * 65537 is 2^32 + 65536, which leaves 65536 in 32 bits. Each side has to be checked by
    // itself, before any multiplication.
    QTest::newRow("product wraps to 65536") << 65536 << 65537 << false;
    QTest::newRow("product wraps to 1") << INT_MAX << INT_MAX << false;
    QTest::newRow("largest picture") << 16384 << 16384 << true;
    QTest::newRow("longest line") << 16384 << 1 << true;
    QTest::newRow("tallest column") << 1 << 16384 << true;
    QTest::newRow("full HD") << 1920 << 1080 << true;
    QTest::newRow("one pixel") << 1 << 1 << true;
}

// In 444, the largest layout, the largest picture is a frame of 805,306,368 bytes.
void TestYUVReaderSetParams::RefusesSizesPastTheLimit()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(bool, Accepted);

    TYUVReader Reader;
    QCOMPARE(Reader.Open(ClipPath), 0);
    Reader.SetParams(176, 144, YUV420);
    Reader.GotoPos(4);
    SignalLog Log(Reader);
    // The format differs from the one in use as well, so a refusal that had already stored part of
    // the new parameters would show in the getters below.
    Reader.SetParams(W, H, YUV444);

    if (Accepted) {
        QCOMPARE(Reader.GetWidth(), W);
        QCOMPARE(Reader.GetHeight(), H);
        QCOMPARE(Reader.GetFormat(), int(YUV444));
        // Looks for one line instead of the whole log, because the larger sizes need more than the
        // clip's 380160 bytes and so also bring the warning, while 1 x 1 does not.
        QVERIFY(Log.Take().contains("Number 0"));
    } else {
        QCOMPARE(Log.Take(), QStringList());
        QCOMPARE(Reader.GetWidth(), 176);
        QCOMPARE(Reader.GetHeight(), 144);
        QCOMPARE(Reader.GetFormat(), int(YUV420));
        QCOMPARE(Reader.GetFrameCount(), 10);
        QCOMPARE(Reader.GetCurrentFrame(), 4);
    }
}

void TestYUVReaderSetParams::IgnoredWithoutAFile()
{
    TYUVReader Reader;
    SignalLog Log(Reader);
    Reader.SetParams(176, 144, YUV420);
    QCOMPARE(Log.Take(), QStringList());
    QCOMPARE(Reader.GetWidth(), 0);
    // -1 means no parameters have been applied yet, as opposed to 0 for a file shorter than one
    // frame.
    QCOMPARE(Reader.GetFrameCount(), -1);
}

void TestYUVReaderSetParams::KeepsThePlaneMasks()
{
    TYUVReader Reader;
    // Set before Open, so the mask has to survive both Open and SetParams. Frame 0 has luma 5, and
    // a grey of 5 below would mean luma had been switched on again.
    Reader.SetYEnable(Qt::Unchecked);
    QCOMPARE(Reader.Open(ClipPath), 0);
    SignalLog Log(Reader);
    Reader.SetParams(176, 144, YUV420);
    QCOMPARE(Log.Take().last(), QString("Ready 0 (100,100,100)"));
}

// The planes a receiver of the announcement switches on, as the window does for a new
// picture, are shown with frame 0: it is read and converted once, not once more for each.
void TestYUVReaderSetParams::PlanesSwitchedOnAnnouncementShowWithFrameZero()
{
    TYUVReader Reader;
    Reader.SetYEnable(Qt::Unchecked);
    Reader.SetUEnable(Qt::Unchecked);
    QCOMPARE(Reader.Open(ClipPath), 0);
    SignalLog Log(Reader);
    // The lambda runs inside SetParams, between the announcement and the reading of frame 0. A
    // setter that redrew at once would add further Ready lines and raise the two work counts.
    QObject::connect(&Reader, &TYUVReader::NewPictureParams, &Reader, [&Reader] {
        Reader.SetYEnable(Qt::Checked);
        Reader.SetUEnable(Qt::Checked);
        Reader.SetVEnable(Qt::Checked);
    });
    Reader.SetParams(176, 144, YUV420);
    QCOMPARE(Log.Take(), QStringList({"Params 176 144 9", "Number 0", "Ready 0 (5,5,5)"}));
    QCOMPARE(Reader.WorkDone().Reads, 1);
    QCOMPARE(Reader.WorkDone().Conversions, 1);
}

QTEST_GUILESS_MAIN(TestYUVReaderSetParams)
#include "tst_yuvreader_setparams.moc"
