// A picture size whose buffers cannot be had: one clear message, and nothing else changes.
// The picture shown, the geometry, the frame count and position stay, and so does
// navigation. A small address space stands in for a machine short of memory.

#include "addressspacelimit.h"
#include "yuvreader_testing.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <vector>

class TestYUVReaderMemory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ShortMemoryChangesNothing_data();
    void ShortMemoryChangesNothing();
    void ShortMemoryForTheFirstPicture();

private:
    QTemporaryDir Dir;
    QString ClipPath;
};

static QString NotEnoughMemory(int W, int H)
{
    return QString("Error Not enough memory for a %1 \u00D7 %2 picture.").arg(W).arg(H);
}

void TestYUVReaderMemory::initTestCase()
{
    QVERIFY(Dir.isValid());
    ClipPath = Dir.filePath("ten-frames.yuv");
    QVERIFY(WriteFile(ClipPath, NumberedClip(10)));
}

void TestYUVReaderMemory::ShortMemoryChangesNothing_data()
{
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("Format");
    QTest::addColumn<rlim_t>("Budget");

    // The luma plane alone would take 256 MiB.
    QTest::newRow("no buffer can grow") << 16384 << 16384 << int(YUV444) << (rlim_t(64) << 20);
    // Either the three planes or the RGB block fit, not both (72 MiB a plane, each too large
    // for any room an allocator may have set aside earlier). The block receivers have seen
    // must be the one that is refused, so that it neither moves nor changes.
    QTest::newRow("the planes fit, the RGB block does not") << 8704 << 8704 << int(YUV444) << (rlim_t(300) << 20);
}

void TestYUVReaderMemory::ShortMemoryChangesNothing()
{
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, Format);
    QFETCH(rlim_t, Budget);

    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(ClipPath), 0);
    Reader.SetParams(176, 144, YUV420);
    Reader.GotoPos(4);
    unsigned char *const Shown = Log.LastRGB;
    const std::vector<unsigned char> Frame4(Shown, Shown + 3 * 176 * 144);
    Log.Take();

    AddressSpaceLimit Limit(Budget);
    QVERIFY(Limit.Applied);
    Reader.SetParams(W, H, Format);
    QCOMPARE(Log.Take(), QStringList{NotEnoughMemory(W, H)});
    QVERIFY(!Reader.ReservePicture(W, H, Format));
    QCOMPARE(Log.Take(), QStringList());

    QCOMPARE(Reader.GetWidth(), 176);
    QCOMPARE(Reader.GetHeight(), 144);
    QCOMPARE(Reader.GetFormat(), int(YUV420));
    QCOMPARE(Reader.GetFrameCount(), 10);
    QCOMPARE(Reader.GetCurrentFrame(), 4);
    QVERIFY(std::equal(Frame4.begin(), Frame4.end(), Shown));

    Reader.Next();
    QCOMPARE(Log.Take(), QStringList({"Number 5", "Ready 5 (55,55,55)"}));
    QCOMPARE(Log.LastRGB, Shown);
}

// With no picture yet, a failure leaves none: navigation announces nothing until a size
// that fits is applied.
void TestYUVReaderMemory::ShortMemoryForTheFirstPicture()
{
    TYUVReader Reader;
    SignalLog Log(Reader);
    QCOMPARE(Reader.Open(ClipPath), 0);
    {
        AddressSpaceLimit Limit(rlim_t(64) << 20);
        QVERIFY(Limit.Applied);
        Reader.SetParams(16384, 16384, YUV444);
    }
    QCOMPARE(Log.Take(), QStringList{NotEnoughMemory(16384, 16384)});
    QCOMPARE(Reader.GetWidth(), 0);
    QCOMPARE(Reader.GetFrameCount(), -1);

    Reader.Start();
    Reader.End();
    QCOMPARE(Log.Take(), QStringList());

    Reader.SetParams(176, 144, YUV420);
    QCOMPARE(Log.Take(), QStringList({"Params 176 144 9", "Number 0", "Ready 0 (5,5,5)"}));
}

QTEST_GUILESS_MAIN(TestYUVReaderMemory)
#include "tst_yuvreader_memory.moc"
