// The demo clip that run.sh plays: a whole number of 176 x 144 YUV 4:2:0 frames, the
// same bytes at every run, true colours under the player's conversion, and a clear
// failure when the file cannot be written.

#include "democlip.h"
#include "rgbtoyuv420.h"
#include "convert/yuvconvert.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestDemoClip : public QObject {
    Q_OBJECT

private slots:
    void writesWholeFramesTheSameEveryTime();
    void refusesAPathItCannotWrite();
    void coloursSurviveThePlayersConversion_data();
    void coloursSurviveThePlayersConversion();
};

namespace {

int RunMakeDemoClip(const QString &Output, QByteArray *Errors = nullptr)
{
    QProcess Tool;
    Tool.start(MAKE_DEMO_CLIP, {Output});
    if (!Tool.waitForFinished(60000))
        return -1;
    if (Errors)
        *Errors = Tool.readAllStandardError();
    return Tool.exitStatus() == QProcess::NormalExit ? Tool.exitCode() : -1;
}

QByteArray Contents(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

} // namespace

void TestDemoClip::writesWholeFramesTheSameEveryTime()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString First = Dir.filePath("first.yuv");
    const QString Second = Dir.filePath("second.yuv");
    QCOMPARE(RunMakeDemoClip(First), 0);
    QCOMPARE(RunMakeDemoClip(Second), 0);

    const QByteArray Clip = Contents(First);
    QCOMPARE(Clip.size(), qsizetype(DemoFrameCount) * FrameSize(176, 144, YUV420));
    QVERIFY(Clip == Contents(Second));
}

void TestDemoClip::refusesAPathItCannotWrite()
{
    QTemporaryDir Dir;
    QVERIFY(Dir.isValid());
    const QString Missing = Dir.filePath("no-such-folder/clip.yuv");
    QByteArray Errors;
    QVERIFY(RunMakeDemoClip(Missing, &Errors) > 0);
    QVERIFY2(Errors.contains("cannot write"), Errors.constData());
    QVERIFY(!QFile::exists(Missing));
    QVERIFY(RunMakeDemoClip(Dir.path()) > 0);   // a folder, not a file
}

void TestDemoClip::coloursSurviveThePlayersConversion_data()
{
    QTest::addColumn<QColor>("Colour");
    QTest::newRow("black") << QColor(0, 0, 0);
    QTest::newRow("white") << QColor(255, 255, 255);
    QTest::newRow("bar yellow") << QColor(191, 191, 0);
    QTest::newRow("bar cyan") << QColor(0, 191, 191);
    QTest::newRow("bar magenta") << QColor(191, 0, 191);
    QTest::newRow("bar red") << QColor(191, 0, 0);
    QTest::newRow("bar blue") << QColor(0, 0, 191);
    QTest::newRow("ball orange") << QColor(255, 140, 30);
}

// One 2 x 2 block of a colour, through the clip's conversion to YUV 4:2:0 and back
// through the player's, comes out within the rounding of the two.
void TestDemoClip::coloursSurviveThePlayersConversion()
{
    QFETCH(QColor, Colour);
    QImage Block(2, 2, QImage::Format_RGB32);
    Block.fill(Colour);
    const QByteArray Frame = ConvertRGBToYUV420(Block);
    QCOMPARE(Frame.size(), FrameSize(2, 2, YUV420));

    const auto *Planes = reinterpret_cast<const unsigned char *>(Frame.constData());
    unsigned char RGB[2 * 2 * 3];
    ConvertYUVToRGB(Planes, Planes + 4, Planes + 5, 2, 2, YUV420, PlaneMask{}, RGB);
    const int Wanted[3] = {Colour.red(), Colour.green(), Colour.blue()};
    for (int Byte = 0; Byte < int(sizeof RGB); ++Byte)
        QVERIFY2(qAbs(RGB[Byte] - Wanted[Byte % 3]) <= 2,
                 qPrintable(QString("channel %1 came out %2, wanted %3")
                                .arg(Byte % 3).arg(RGB[Byte]).arg(Wanted[Byte % 3])));
}

QTEST_GUILESS_MAIN(TestDemoClip)
#include "tst_democlip.moc"
