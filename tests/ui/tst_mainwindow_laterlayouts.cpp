// The later layouts in the real window: a clip FFmpeg writes in each layout it writes (and
// YV12, YV16 and NV16, which it does not, from its planar clips), named by its size and
// layout, opens through the real parameters dialog preset from the name, shows each frame as the plain per-pixel reading
// of the layout's rules gives it, steps, switches planes (R, G and B for RGB layouts), and
// saves a BMP equal to the frame on screen. Skipped where FFmpeg is not installed.
#include "mainwindowharness.h"

#include "ffmpegrun.h"
#include "layout_reference.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int Width = 62, Height = 34, Frames = 3;

// How the clip of a layout FFmpeg does not write is made from one it does.
enum class Made { ByFFmpeg, SwappedPlanes, PairedChroma };

struct Case {
    int Format;
    Made How;
    const char *Source; // the FFmpeg layout the clip is made from
};

QByteArray AsByteArray(const Bytes &B)
{
    return QByteArray(reinterpret_cast<const char *>(B.data()), qsizetype(B.size()));
}

// Frame bytes in another form: planar 8-bit chroma planes of C samples swapped (YV12), or
// interleaved into pairs (NV16).
QByteArray Remade(const QByteArray &Planar, int Luma, int C, Made How)
{
    QByteArray Out = Planar.left(Luma);
    const QByteArray U = Planar.mid(Luma, C), V = Planar.mid(Luma + C, C);
    if (How == Made::SwappedPlanes)
        return Out + V + U;
    for (int k = 0; k < C; ++k)
        Out += QByteArray(1, U[k]) + QByteArray(1, V[k]);
    return Out;
}

} // namespace

class TMainWindowLaterLayoutsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensStepsSwitchesAndSaves_data();
    void opensStepsSwitchesAndSaves();

private:
    QString FFmpeg(const QStringList &Arguments);

    QString Program;
    QTemporaryDir Dir;
};

void TMainWindowLaterLayoutsTest::initTestCase()
{
    Program = QStandardPaths::findExecutable("ffmpeg");
    if (Program.isEmpty())
        QSKIP("FFmpeg is not installed");
    QVERIFY(Dir.isValid());
}

void TMainWindowLaterLayoutsTest::init()
{
    ClearStoredSettings();
}

QString TMainWindowLaterLayoutsTest::FFmpeg(const QStringList &Arguments)
{
    return RunFFmpeg(Program, Dir.path(), Arguments);
}

void TMainWindowLaterLayoutsTest::opensStepsSwitchesAndSaves_data()
{
    QTest::addColumn<int>("Format");
    QTest::addColumn<int>("How");
    QTest::addColumn<QString>("Source");
    for (int Format = YUV400 + 1; Format < YUVFormatCount; ++Format) {
        const QString Name = QString::fromLatin1(LayoutOf(Format).FFmpegName);
        Made How = Made::ByFFmpeg;
        QString Source = Name;
        if (Format == YV12 || Format == YV16) {
            How = Made::SwappedPlanes;
            Source = Format == YV12 ? "yuv420p" : "yuv422p";
        } else if (Format == NV16) {
            How = Made::PairedChroma;
            Source = "yuv422p";
        }
        QTest::newRow(qPrintable(Name)) << Format << int(How) << Source;
    }
}

void TMainWindowLaterLayoutsTest::opensStepsSwitchesAndSaves()
{
    QFETCH(int, Format);
    QFETCH(int, How);
    QFETCH(QString, Source);
    const QString Size = QString("%1x%2").arg(Width).arg(Height);
    const QStringList Pictures = {"-f", "lavfi", "-i", "testsrc2=size=" + Size + ":rate=25", "-frames:v",
                                  QString::number(Frames)};
    // Named as captures are, so the dialog comes up with the size and the layout.
    const QString Raw = Dir.filePath(QString("clip_%1_%2.raw").arg(Size, LayoutOf(Format).FFmpegName));
    QString Failure = Format == V210 ? FFmpeg(Pictures + QStringList{"-c:v", "v210", "-f", "nut", "v210.nut"})
                                     : FFmpeg(Pictures + QStringList{"-pix_fmt", Source, "-f", "rawvideo", "clip.raw"});
    if (Failure.isEmpty() && Format == V210)
        Failure = FFmpeg({"-i", "v210.nut", "-c:v", "copy", "-f", "rawvideo", "clip.raw"});
    QVERIFY2(Failure.isEmpty(), qPrintable(Failure));
    QFile::remove(Raw);
    QVERIFY(QFile::rename(Dir.filePath("clip.raw"), Raw));
    QFile File(Raw);
    QVERIFY(File.open(QIODevice::ReadOnly));
    QByteArray Clip = File.readAll();
    File.close();
    const Geometry G = GeometryOf(Width, Height, Format, ChromaRounding::Down);
    if (Made(How) != Made::ByFFmpeg) {
        const int Luma = Width * Height, C = G.C, Planar = Luma + 2 * C;
        QByteArray Written;
        for (int n = 0; n < Frames; ++n)
            Written += Remade(Clip.mid(n * Planar, Planar), Luma, C, Made(How));
        Clip = Written;
        QVERIFY(WriteBytes(Raw, Clip));
    }
    QCOMPARE(Clip.size(), qsizetype(Frames * G.FrameBytes));
    const auto FrameBytes = [&](int n) {
        const auto *p = reinterpret_cast<const unsigned char *>(Clip.constData()) + n * G.FrameBytes;
        return Bytes(p, p + G.FrameBytes);
    };

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    ModalScript Script;
    const QString LayoutName = QString::fromLatin1(LayoutOf(Format).Name);
    Script.Then([&](QWidget *Widget) {
        auto *Dialog = qobject_cast<TParamDialog *>(Widget);
        QVERIFY2(Dialog, "not the parameters dialog");
        QCOMPARE(Dialog->comboBox->findText(LayoutName), Format);
        QCOMPARE(Dialog->comboBox->currentIndex(), Format);
        QCOMPARE(Dialog->WidthComboBox->currentText(), QString::number(Width));
        QCOMPARE(Dialog->HeightComboBox->currentText(), QString::number(Height));
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    Window.OpenFile(Raw);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Window.Reader->GetFormat(), Format);

    QCOMPARE(FrameOnScreen(Window), AsByteArray(ReferenceConvert(G, FrameBytes(0), PlaneMask())));
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), AsByteArray(ReferenceConvert(G, FrameBytes(1), PlaneMask())));
    QTest::mouseClick(Window.UCheckBox, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), AsByteArray(ReferenceConvert(G, FrameBytes(1), PlaneMask{true, false, true})));

    Window.SaveAnswer = Dir.filePath("saved.bmp");
    QTest::mouseClick(Window.SaveToBMPButton, Qt::LeftButton);
    const QImage Saved = QImage(Window.SaveAnswer).convertToFormat(QImage::Format_RGB888);
    QCOMPARE(Saved.size(), QSize(Width, Height));
    const QByteArray Shown = FrameOnScreen(Window);
    for (int y = 0; y < Height; ++y)
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(Saved.constScanLine(y)), 3 * Width),
                 Shown.mid(3 * Width * (Height - 1 - y), 3 * Width));
}

QTEST_MAIN(TMainWindowLaterLayoutsTest)
#include "tst_mainwindow_laterlayouts.moc"
