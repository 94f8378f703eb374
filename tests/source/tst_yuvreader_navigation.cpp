// The navigation and plane-mask slots: what each one reads and emits, in which order, and
// where it leaves the current frame, with a clip, a file shorter than a frame and no file.

#include "yuvreader_testing.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Checks, row by row, what one navigation or plane-mask call emits and which frame it leaves
// current. A row names a starting state, which MakeReader builds on a new reader, then setup calls
// and the call under test, which Invoke runs from text through the meta-object. SlotsReadAndEmit
// attaches its SignalLog between setup and call, so the expected list holds the signals of that
// one call. initTestCase has to run first, because it writes the clips that MakeReader opens.
class TestYUVReaderNavigation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void SlotsReadAndEmit_data();
    void SlotsReadAndEmit();

private:
    std::unique_ptr<TYUVReader> MakeReader(const QString &Fixture);

    QTemporaryDir Dir;
    QString ClipPath;
    QString ShortPath;
};

void TestYUVReaderNavigation::initTestCase()
{
    QVERIFY(Dir.isValid());
    ClipPath = Dir.filePath("ten-frames.yuv");
    QVERIFY(WriteFile(ClipPath, NumberedClip(10)));
    // One byte short of a 176 x 144 YUV420 frame: luma 55, neutral chroma.
    ShortPath = Dir.filePath("one-byte-short.yuv");
    // A frame is 25344 luma bytes plus two chroma planes of 6336, 38016 in total. Cutting one byte
    // leaves 38015, so no whole frame fits, yet the luma plane is still complete.
    QVERIFY(WriteFile(ShortPath, UniformFrame(176, 144, YUV420, 55, char(128), char(128)).chopped(1)));
}

// "clip": ten frames, parameters applied, on frame 0. "short": a file shorter than a frame,
// parameters applied. "fresh": a new reader. "closed": the clip applied, then a failed Open.
// "opened": a new reader that opened the clip but was never given parameters.
std::unique_ptr<TYUVReader> TestYUVReaderNavigation::MakeReader(const QString &Fixture)
{
    auto Reader = std::make_unique<TYUVReader>();
    if (Fixture == "clip" || Fixture == "closed") {
        // The result of Open is not checked here: QVERIFY returns without a value on failure, so
        // it cannot stand in a function that returns a pointer.
        Reader->Open(ClipPath);
        Reader->SetParams(176, 144, YUV420);
    }
    if (Fixture == "short") {
        Reader->Open(ShortPath);
        Reader->SetParams(176, 144, YUV420);
    }
    // Has to follow the block that opened the clip and applied its parameters: the state wanted is
    // the clip's geometry and frame count with no file behind them.
    if (Fixture == "closed")
        Reader->Open(Dir.filePath("missing.yuv"));
    if (Fixture == "opened")
        Reader->Open(ClipPath);
    return Reader;
}

// Runs "Slot" or "Slot Argument" on the reader through its meta-object.
static bool Invoke(TYUVReader &Reader, const QString &Call)
{
    // A single space parts slot and argument: "GotoPos -1" gives the slot name GotoPos and the int
    // -1.
    const QStringList Parts = Call.split(' ');
    const QByteArray Slot = Parts[0].toLatin1();
    if (Parts.size() == 1)
        return QMetaObject::invokeMethod(&Reader, Slot.constData());
    // The slot is looked up by name at run time, so a misspelt row compiles but returns false
    // here. Q_ARG must name the parameter type of the slot, int.
    return QMetaObject::invokeMethod(&Reader, Slot.constData(), Q_ARG(int, Parts[1].toInt()));
}

void TestYUVReaderNavigation::SlotsReadAndEmit_data()
{
    QTest::addColumn<QString>("Fixture");
    QTest::addColumn<QStringList>("Setup");
    QTest::addColumn<QString>("Call");
    QTest::addColumn<QStringList>("Signals");
    QTest::addColumn<int>("FrameAfter");

    const QStringList None;
    // Builds the lines of one delivered frame, the number before the picture: Frame(4) gives
    // "Number 4" and "Ready 4 (45,45,45)", as frame 4 of the clip has luma 45.
    auto Frame = [](int n) {
        const int Grey = 10 * n + 5;
        return QStringList{QString("Number %1").arg(n),
                           QString("Ready %1 (%2,%2,%2)").arg(n).arg(Grey)};
    };

    QTest::newRow("Previous at frame 0 does nothing") << "clip" << None << "Previous" << None << 0;
    QTest::newRow("Previous steps back") << "clip" << QStringList{"GotoPos 5"} << "Previous" << Frame(4) << 4;
    QTest::newRow("Next steps on") << "clip" << QStringList{"GotoPos 5"} << "Next" << Frame(6) << 6;
    QTest::newRow("Next at the last frame only ends")
        << "clip" << QStringList{"GotoPos 9"} << "Next" << QStringList{"EndOfFile"} << 9;
    QTest::newRow("End announces the end first")
        << "clip" << QStringList{"GotoPos 3"} << "End" << QStringList{"EndOfFile"} + Frame(9) << 9;
    QTest::newRow("Start at frame 0 delivers it again") << "clip" << None << "Start" << Frame(0) << 0;
    QTest::newRow("GotoPos another frame") << "clip" << None << "GotoPos 7" << Frame(7) << 7;
    // Ten frames make 0 to 9 the valid positions, so -1 and 10 lie just outside. Starting from 5
    // tells a request that is ignored from one clamped to 0 or 9.
    QTest::newRow("GotoPos -1 ignored") << "clip" << QStringList{"GotoPos 5"} << "GotoPos -1" << None << 5;
    QTest::newRow("GotoPos frame count ignored")
        << "clip" << QStringList{"GotoPos 5"} << "GotoPos 10" << None << 5;
    QTest::newRow("GotoPos current frame ignored")
        << "clip" << QStringList{"GotoPos 5"} << "GotoPos 5" << None << 5;
    // The argument is a Qt::CheckState: 1 is partially checked and must act like 0. With luma off
    // the grey becomes 100 instead of the 55 of frame 5.
    QTest::newRow("Y partially checked is off")
        << "clip" << QStringList{"GotoPos 5"} << "SetYEnable 1" << QStringList{"Ready 5 (100,100,100)"} << 5;
    QTest::newRow("Y checked again")
        << "clip" << QStringList{"GotoPos 5", "SetYEnable 0"} << "SetYEnable 2"
        << QStringList{"Ready 5 (55,55,55)"} << 5;
    // The chroma of the clip is neutral, so the pixel stays 55 without V. What the row proves is
    // that the frame is delivered again, with no "Number" line.
    QTest::newRow("V off refreshes without a number")
        << "clip" << QStringList{"GotoPos 5"} << "SetVEnable 0" << QStringList{"Ready 5 (55,55,55)"} << 5;

    QTest::newRow("short file: Next ends at -1") << "short" << None << "Next" << QStringList{"EndOfFile"} << -1;
    // The last frame is the count minus one, here 0 - 1 = -1. The logged bottom-left pixel has its
    // luma at offset 143 * 176 = 25168, well inside the 38015 bytes, hence 55.
    QTest::newRow("short file: End reads the start as frame -1")
        << "short" << None << "End"
        << QStringList{"EndOfFile", "Number -1", "Ready -1 (55,55,55)"} << -1;
    // Next first moves the position to -1. Without it the reader would already be on frame 0, and
    // the request could be ignored for that reason instead of for being out of range.
    QTest::newRow("short file: GotoPos 0 ignored") << "short" << QStringList{"Next"} << "GotoPos 0" << None << -1;

    // A new reader has frame count -1, so its last frame works out as -2, where Next and End leave
    // it.
    QTest::newRow("fresh: Next ends at -2") << "fresh" << None << "Next" << QStringList{"EndOfFile"} << -2;
    QTest::newRow("fresh: GotoPos 0 ignored") << "fresh" << None << "GotoPos 0" << None << -1;
    QTest::newRow("fresh: Previous clamps to 0") << "fresh" << None << "Previous" << None << 0;
    QTest::newRow("fresh: End") << "fresh" << None << "End" << None << -2;
    QTest::newRow("fresh: mask without a file") << "fresh" << None << "SetUEnable 0" << None << -1;

    // The failed Open put the position back to 0 and kept the count of 10, so steps still move
    // within 0 to 9 but deliver no picture.
    QTest::newRow("closed: Next moves silently") << "closed" << None << "Next" << None << 1;
    QTest::newRow("closed: Previous moves silently") << "closed" << QStringList{"GotoPos 4"} << "Previous" << None << 3;
    QTest::newRow("closed: GotoPos moves silently") << "closed" << None << "GotoPos 5" << None << 5;
    QTest::newRow("closed: Start moves silently") << "closed" << QStringList{"GotoPos 4"} << "Start" << None << 0;
    QTest::newRow("closed: End moves silently") << "closed" << None << "End" << None << 9;
    QTest::newRow("closed: Next past the end still ends")
        << "closed" << QStringList{"GotoPos 9"} << "Next" << QStringList{"EndOfFile"} << 9;

    // With no geometry there is no picture to announce, and no buffer to read into.
    QTest::newRow("opened: Start announces nothing") << "opened" << None << "Start" << None << 0;
    QTest::newRow("opened: End announces nothing") << "opened" << None << "End" << None << -2;
    QTest::newRow("opened: Next only ends") << "opened" << None << "Next" << QStringList{"EndOfFile"} << -2;
    QTest::newRow("opened: Previous clamps to 0") << "opened" << None << "Previous" << None << 0;
    QTest::newRow("opened: GotoPos 0 ignored") << "opened" << QStringList{"Next"} << "GotoPos 0" << None << -2;
    QTest::newRow("opened: mask reads nothing") << "opened" << None << "SetUEnable 0" << None << 0;
}

void TestYUVReaderNavigation::SlotsReadAndEmit()
{
    QFETCH(QString, Fixture);
    QFETCH(QStringList, Setup);
    QFETCH(QString, Call);
    QFETCH(QStringList, Signals);
    QFETCH(int, FrameAfter);

    const auto Reader = MakeReader(Fixture);
    for (const QString &Step : Setup)
        QVERIFY(Invoke(*Reader, Step));

    // Connected after the setup calls, so their signals stay out of the comparison.
    SignalLog Log(*Reader);
    QVERIFY(Invoke(*Reader, Call));
    QCOMPARE(Log.Take(), Signals);
    QCOMPARE(Reader->GetCurrentFrame(), FrameAfter);
}

QTEST_GUILESS_MAIN(TestYUVReaderNavigation)
#include "tst_yuvreader_navigation.moc"
