// FFmpeg as an outside judge of the colours: a known RGB picture written by FFmpeg as
// limited-range BT.709 shows that picture within one step per channel under "BT.709 limited"
// in the real window and in the saved BMP, and exactly the classic formula's picture under
// the default. Runs where ffmpeg is installed.

#include "mainwindowharness.h"

#include "colour/colourchoice.h"
#include "layout_reference.h"
#include "paramdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int W = 64, H = 48;

// Colour bars over a grey ramp and a coloured ramp, flat over every 2 x 2 block so that
// 4:2:0 chroma loses nothing: R, G, B, top row first.
QByteArray KnownPicture()
{
    const unsigned char Bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                      {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    QByteArray RGB;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (y < 24) {
                RGB.append(reinterpret_cast<const char *>(Bars[x / 8]), 3);
                continue;
            }
            const int Grey = (x / 2) * 8;
            const int Ramp = ((x / 2) * 5 + 40) % 256;
            const int Pixel[3] = {y < 36 ? Grey : Ramp, y < 36 ? Grey : Ramp, y < 36 ? Grey : (Ramp * 3) % 256};
            for (int c : Pixel)
                RGB.append(char(c));
        }
    }
    return RGB;
}

// FFmpeg's conversion of the picture to limited-range BT.709 in PixFmt, with its exact
// rounding; chroma of 4:2:0 averaged over each block.
QByteArray WrittenByFFmpeg(const QString &Folder, const QByteArray &RGB, const QString &PixFmt)
{
    const QString In = Folder + "/known.ppm", Out = Folder + "/known_" + PixFmt + ".raw";
    QFile Picture(In);
    if (!Picture.open(QIODevice::WriteOnly))
        return {};
    Picture.write(QByteArray("P6 ") + QByteArray::number(W) + " " + QByteArray::number(H) + " 255\n" + RGB);
    Picture.close();
    QProcess FFmpeg;
    FFmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-i", In, "-vf",
                            "scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+full_chroma_int+area",
                            "-pix_fmt", PixFmt, "-f", "rawvideo", Out});
    if (!FFmpeg.waitForFinished(60000) || FFmpeg.exitCode() != 0)
        return {};
    QFile Written(Out);
    return Written.open(QIODevice::ReadOnly) ? Written.readAll() : QByteArray();
}

// The largest difference of any channel between a picture stored bottom row first and the
// known picture (top row first).
int LargestDifference(const QByteArray &BottomFirst, const QByteArray &Known)
{
    int Largest = 0;
    for (int y = 0; y < H; ++y)
        for (int i = 0; i < 3 * W; ++i)
            Largest = std::max(Largest, std::abs(int(uchar(BottomFirst[3 * W * (H - 1 - y) + i])) -
                                                 int(uchar(Known[3 * W * y + i]))));
    return Largest;
}

// A saved BMP's pixels as R, G, B, bottom row first.
QByteArray PixelsOf(const QString &Path)
{
    const QImage Image = QImage(Path).convertToFormat(QImage::Format_RGB888);
    QByteArray RGB;
    for (int y = Image.height() - 1; y >= 0; --y)
        RGB.append(reinterpret_cast<const char *>(Image.constScanLine(y)), 3 * Image.width());
    return RGB;
}

// Sets the size, the layout and the colours (by their list text) and presses Ok.
ModalScript::Step AcceptWith(int Format, const QString &Colours)
{
    return [=](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY(Dialog);
        Dialog->WidthComboBox->setCurrentText(QString::number(W));
        Dialog->HeightComboBox->setCurrentText(QString::number(H));
        Dialog->comboBox->setCurrentIndex(Format);
        const int Index = Dialog->ColoursComboBox->findText(Colours);
        QVERIFY(Index >= 0);
        while (Dialog->ColoursComboBox->currentIndex() != Index)
            QTest::keyClick(Dialog->ColoursComboBox,
                            Dialog->ColoursComboBox->currentIndex() < Index ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(Dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
}

} // namespace

class TMainWindowFFmpegColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void bt709LimitedShowsThePictureFFmpegWrote_data();
    void bt709LimitedShowsThePictureFFmpegWrote();

private:
    QTemporaryDir Dir;
};

void TMainWindowFFmpegColoursTest::initTestCase()
{
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty())
        QSKIP("ffmpeg is not installed");
    QVERIFY(Dir.isValid());
}

void TMainWindowFFmpegColoursTest::init()
{
    ClearStoredSettings();
}

void TMainWindowFFmpegColoursTest::bt709LimitedShowsThePictureFFmpegWrote_data()
{
    QTest::addColumn<QString>("PixFmt");
    QTest::addColumn<int>("Format");
    QTest::newRow("yuv444p") << "yuv444p" << int(YUV444);
    QTest::newRow("yuv420p") << "yuv420p" << int(YUV420);
}

void TMainWindowFFmpegColoursTest::bt709LimitedShowsThePictureFFmpegWrote()
{
    QFETCH(QString, PixFmt);
    QFETCH(int, Format);
    const QByteArray Known = KnownPicture();
    const QByteArray Clip = WrittenByFFmpeg(Dir.path(), Known, PixFmt);
    QCOMPARE(Clip.size(), FrameSize(W, H, Format));
    const QString Path = Dir.filePath("clip_" + PixFmt + ".yuv");
    QVERIFY(WriteBytes(Path, Clip));

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    Window.ActualSizeCheckBox->setChecked(true);
    ModalScript Script;
    Script.Then(AcceptWith(Format, "BT.709 limited"));
    Window.OpenFile(Path);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());

    const QByteArray Shown = FrameOnScreen(Window);
    QCOMPARE(LargestDifference(Shown, Known), 1);
    QCOMPARE(ActualSizeMismatches(Window, Shown, W, H), 0);
    Window.SaveAnswer = Dir.filePath("bt709_" + PixFmt + ".bmp");
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    QCOMPARE(PixelsOf(Window.SaveAnswer), Shown);

    // The same bytes under the default: the classic formula, exactly.
    Script.Then(AcceptWith(Format, ColourChoiceNames[ClassicColours]));
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
    const Geometry G = GeometryOf(W, H, Format, ChromaRounding::Down);
    const QByteArray Classic = FrameOnScreen(Window);
    const Bytes Expected = ReferenceConvert(G, Bytes(Clip.begin(), Clip.end()), PlaneMask());
    QVERIFY(Classic == QByteArray(reinterpret_cast<const char *>(Expected.data()), int(Expected.size())));
    QCOMPARE(ActualSizeMismatches(Window, Classic, W, H), 0);
    QVERIFY(LargestDifference(Classic, Known) > 10);
}

QTEST_MAIN(TMainWindowFFmpegColoursTest)
#include "tst_mainwindow_ffmpegcolours.moc"
