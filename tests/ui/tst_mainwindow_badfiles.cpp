#include "mainwindowharness.h"

#include "activelabel.h"
#include "input/filepath.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

const int W = 176;
const int H = 144;
const qint64 F = 38016; // one 176 x 144 YUV 420 frame

// Frame Frame of a W x H file whose bytes are Bytes, as the window must show it: what the
// file lacks reads as luma 0 and chroma 128, that is black, never as an earlier picture.
QByteArray ExpectedFromBytes(const QByteArray &Bytes, qint64 Offset, int Width, int Height, int Format)
{
    const int Luma = Width * Height;
    const int C = ChromaPlaneSize(Width, Height, Format);
    QByteArray Frame = Bytes.mid(Offset, Luma + 2 * C);
    if (Frame.size() < Luma)
        Frame += QByteArray(Luma - Frame.size(), char(0));
    Frame += QByteArray(Luma + 2 * C - Frame.size(), char(128));
    const auto *pY = reinterpret_cast<const unsigned char *>(Frame.constData());
    QByteArray RGB(3 * Luma, '\0');
    ConvertYUVToRGB(pY, pY + Luma, pY + Luma + C, Width, Height, Format, PlaneMask(),
                    reinterpret_cast<unsigned char *>(RGB.data()));
    return RGB;
}

QByteArray BlackFrame()
{
    return QByteArray(3 * W * H, '\0');
}

QByteArray ReadAll(const QString &Path)
{
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QByteArray ReadAll(const QByteArray &Name)
{
    QByteArray Bytes;
    const int Fd = ::open(Name.constData(), O_RDONLY);
    if (Fd < 0)
        return Bytes;
    char Chunk[65536];
    for (ssize_t Got; (Got = ::read(Fd, Chunk, sizeof Chunk)) > 0;)
        Bytes.append(Chunk, Got);
    ::close(Fd);
    return Bytes;
}

// QFile cannot name a file whose name is not valid UTF-8, so these go through POSIX.
bool WriteNamed(const QByteArray &Name, const QByteArray &Bytes)
{
    const int Fd = ::open(Name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Fd < 0)
        return false;
    const bool Written = ::write(Fd, Bytes.constData(), Bytes.size()) == Bytes.size();
    return ::close(Fd) == 0 && Written;
}

bool AppendBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile File(Path);
    return File.open(QIODevice::Append) && File.write(Bytes) == Bytes.size();
}

TParamDialog *AsParamDialog(QWidget *Widget)
{
    return qobject_cast<TParamDialog *>(Widget);
}

QPushButton *OkButton(TParamDialog *Dialog)
{
    return Dialog->buttonBox->button(QDialogButtonBox::Ok);
}

void TypeInto(QComboBox *Combo, const QString &Text)
{
    Combo->lineEdit()->clear();
    QTest::keyClicks(Combo, Text);
}

// Runs the settings command and presses Ok on the dialog as it stands.
void SettingsAcceptedUnchanged(TestWindow &Window)
{
    ModalScript Script;
    Script.Then([](QWidget *Widget) {
        TParamDialog *Dialog = AsParamDialog(Widget);
        QVERIFY(Dialog);
        QTest::mouseClick(OkButton(Dialog), Qt::LeftButton);
    });
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
}

// Whatever went before, the window still opens a good clip, shows its frame 0 and steps.
// No other ModalScript may be alive then: it would close the dialog as one it did not expect.
void OpensAGoodClipAfterwards(TestWindow &Window, const QString &Path)
{
    const TestClip Good = WriteClip(Path, W, H, YUV420, 6);
    QVERIFY(OpenAccepted(Window, Good.Path, W, H, YUV420, 30));
    QVERIFY(Window.Reader->IsOpen());
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Good.Path);
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/5"));
    QCOMPARE(FrameOnScreen(Window), Good.ExpectedRGB(0));
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(Window.FrameNumLabel->text(), QString("1/5"));
    QCOMPARE(FrameOnScreen(Window), Good.ExpectedRGB(1));
}

} // namespace

class TMainWindowBadFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void devicesAreRefusedAndTheWindowGoesOn_data();
    void devicesAreRefusedAndTheWindowGoesOn();
    void fileWithNoWholeFrameShowsWhatItHolds_data();
    void fileWithNoWholeFrameShowsWhatItHolds();
    void truncatedWhilePausedShowsBlack();
    void truncatedWhilePlayingShowsBlack();
    void grownWhileOpenCountsOnTheNextApply_data();
    void grownWhileOpenCountsOnTheNextApply();
    void framePast4GiBShowsAfterGotoAndSlider();
    void awkwardNamesOpenAndAreRemembered_data();
    void awkwardNamesOpenAndAreRemembered();
    void typedSizesReachTheReaderOnlyInRange_data();
    void typedSizesReachTheReaderOnlyInRange();
    void typedFrameRateStaysInRange_data();
    void typedFrameRateStaysInRange();

private:
    QTemporaryDir Dir;
};

void TMainWindowBadFilesTest::initTestCase()
{
    QVERIFY(Dir.isValid());
}

void TMainWindowBadFilesTest::init()
{
    ClearStoredSettings();
}

void TMainWindowBadFilesTest::devicesAreRefusedAndTheWindowGoesOn_data()
{
    QTest::addColumn<QString>("Device");
    QTest::addColumn<bool>("ThroughLink");

    QTest::newRow("/dev/zero") << "/dev/zero" << false;
    QTest::newRow("/dev/null") << "/dev/null" << false;
    QTest::newRow("clip name linked to /dev/zero") << "/dev/zero" << true;
}

// A device reads forever (or nothing) and holds no frames: refused like a missing file,
// and with nothing read the window must not wait on it.
void TMainWindowBadFilesTest::devicesAreRefusedAndTheWindowGoesOn()
{
    QFETCH(QString, Device);
    QFETCH(bool, ThroughLink);

    QTemporaryDir Here;
    QString Bad = Device;
    if (ThroughLink) {
        Bad = Here.filePath("looks like a clip.yuv");
        QVERIFY(QFile::link(Device, Bad));
    }
    const TestClip First = WriteClip(Here.filePath("first.yuv"), W, H, YUV420, 10);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, First.Path, W, H, YUV420, 30));
    Window.horizontalSlider->setValue(5);
    const QString Title = Window.windowTitle();

    {
        Message Shown;
        ModalScript Script;
        Script.Then(AcceptMessage(&Shown));
        Window.OpenFile(Bad);

        QCOMPARE(Script.StepsRun, 1);
        QCOMPARE(Script.Unexpected, QStringList());
        QCOMPARE(Shown.Title, QString("Error"));
        QCOMPARE(Shown.Text, QString("Error opening file."));
        QCOMPARE(Window.windowTitle(), Title);
        QVERIFY(!Window.Reader->IsOpen());
        QCOMPARE(FrameOnScreen(Window), First.ExpectedRGB(5));

        // With no file the transport only moves the frame index and draws nothing.
        QTest::mouseClick(Window.NextButton, Qt::LeftButton);
        QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
        QCOMPARE(Script.Unexpected, QStringList());
        QCOMPARE(FrameOnScreen(Window), First.ExpectedRGB(5));
    }

    OpensAGoodClipAfterwards(Window, Here.filePath("good.yuv"));
}

void TMainWindowBadFilesTest::fileWithNoWholeFrameShowsWhatItHolds_data()
{
    QTest::addColumn<QByteArray>("Bytes");

    QByteArray Ramp(W * H + 3000, Qt::Uninitialized);
    for (int i = 0; i < Ramp.size(); ++i)
        Ramp[i] = char(40 + i % 173);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("part of the luma") << Ramp.left(100);
    QTest::newRow("luma whole, chroma cut") << Ramp;
}

// A colourful frame of another file is on screen first; the short file's picture must
// hold its own bytes and black, nothing of that frame.
void TMainWindowBadFilesTest::fileWithNoWholeFrameShowsWhatItHolds()
{
    QFETCH(QByteArray, Bytes);

    const TestClip First = WriteClip(Dir.filePath("colourful.yuv"), W, H, YUV420, 10);
    const QString Short = Dir.filePath("short.yuv");
    QVERIFY(WriteBytes(Short, Bytes));
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, First.Path, W, H, YUV420, 30));
    Window.horizontalSlider->setValue(7);

    {
        Message Shown;
        ModalScript Script;
        Script.Then(AcceptParams(W, H, YUV420, 30)).Then(AcceptMessage(&Shown));
        Window.OpenFile(Short);

        QCOMPARE(Script.StepsRun, 2);
        QCOMPARE(Script.Unexpected, QStringList());
        QCOMPARE(Shown.Title, QString("Warning"));
        QCOMPARE(Shown.Text, QString("File too small. Frame count is 0."));
        QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Short);
        QCOMPARE(Window.FrameNumLabel->text(), QString("0/-1"));
        const QByteArray Expected = ExpectedFromBytes(Bytes, 0, W, H, YUV420);
        QCOMPARE(FrameOnScreen(Window), Expected);
        if (Bytes.isEmpty())
            QCOMPARE(Expected, BlackFrame());

        // Stepping and playing over no frames stop at once and leave the picture alone.
        QTest::mouseClick(Window.NextButton, Qt::LeftButton);
        QTest::mouseClick(Window.PrevButton, Qt::LeftButton);
        QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
        QTRY_VERIFY(!Window.PlayTimer->isActive());
        QVERIFY(Window.PlayButton->isEnabled() && Window.NextButton->isEnabled());
        QCOMPARE(FrameOnScreen(Window), Expected);
        QCOMPARE(Script.Unexpected, QStringList());
        QCOMPARE(ReadAll(Short), Bytes);
    }

    OpensAGoodClipAfterwards(Window, Dir.filePath("good.yuv"));
}

// The file loses its tail under the paused window: the frame count stays until the next
// apply, and frames that are gone, wholly or partly, read as black where their bytes are.
void TMainWindowBadFilesTest::truncatedWhilePausedShowsBlack()
{
    const TestClip Clip = WriteClip(Dir.filePath("paused.yuv"), W, H, YUV420, 10);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, W, H, YUV420, 30));
    Window.horizontalSlider->setValue(3);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(3));

    QVERIFY(QFile::resize(Clip.Path, 4 * F + 20000));
    const QByteArray Left = ReadAll(Clip.Path);

    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(Window.FrameNumLabel->text(), QString("4/9"));
    QCOMPARE(FrameOnScreen(Window), ExpectedFromBytes(Left, 4 * F, W, H, YUV420));
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(Window.FrameNumLabel->text(), QString("5/9"));
    QCOMPARE(FrameOnScreen(Window), BlackFrame());
    // Switching a plane reads the frame again: still black, not frame 4.
    QTest::mouseClick(Window.UCheckBox, Qt::LeftButton);
    QTest::mouseClick(Window.UCheckBox, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), BlackFrame());
    QTest::mouseClick(Window.EndButton, Qt::LeftButton);
    QCOMPARE(Window.FrameNumLabel->text(), QString("9/9"));
    QCOMPARE(FrameOnScreen(Window), BlackFrame());
    QTest::mouseClick(Window.StartButton, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));

    // Truncated to nothing while frame 0 is shown: the next read is all black.
    QVERIFY(QFile::resize(Clip.Path, 0));
    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(FrameOnScreen(Window), BlackFrame());

    // Applying the parameters again counts what the file holds now.
    {
        Message Shown;
        ModalScript Script;
        Script.Then([](QWidget *Widget) {
            TParamDialog *Dialog = AsParamDialog(Widget);
            QVERIFY(Dialog);
            QTest::mouseClick(OkButton(Dialog), Qt::LeftButton);
        });
        Script.Then(AcceptMessage(&Shown));
        QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);
        QCOMPARE(Script.StepsRun, 2);
        QCOMPARE(Script.Unexpected, QStringList());
        QCOMPARE(Shown.Text, QString("File too small. Frame count is 0."));
        QCOMPARE(Window.FrameNumLabel->text(), QString("0/-1"));
        QCOMPARE(FrameOnScreen(Window), BlackFrame());
    }

    OpensAGoodClipAfterwards(Window, Dir.filePath("good.yuv"));
}

// Every frame the window shows while it plays is recorded; the file is cut in the middle
// of frame 6 as frame 5 arrives, so frames 1 to 5 are the clip's and 6 onwards what the
// file holds then, black where it holds nothing, up to the last frame where playback stops.
void TMainWindowBadFilesTest::truncatedWhilePlayingShowsBlack()
{
    const TestClip Clip = WriteClip(Dir.filePath("playing.yuv"), W, H, YUV420, 30);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, W, H, YUV420, 200));

    QList<QPair<int, QByteArray>> Shown;
    bool Truncated = false;
    connect(Window.Reader, &TYUVReader::NewFrameReady, this, [&](unsigned char *, int Frame) {
        Shown << qMakePair(Frame, FrameOnScreen(Window));
        if (Frame == 5 && !Truncated) {
            QVERIFY(Window.PlayTimer->isActive());
            Truncated = QFile::resize(Clip.Path, 6 * F + 1000);
        }
    });
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Window.PlayTimer->isActive(), 10000);
    disconnect(Window.Reader, &TYUVReader::NewFrameReady, this, nullptr);

    QVERIFY(Truncated);
    const QByteArray Left = ReadAll(Clip.Path);
    QCOMPARE(Left.size(), 6 * F + 1000);
    QCOMPARE(Shown.size(), 29);
    for (int i = 0; i < Shown.size(); ++i) {
        const int Frame = i + 1;
        QCOMPARE(Shown[i].first, Frame);
        const QByteArray Expected = Frame <= 5 ? Clip.ExpectedRGB(Frame)
                                               : ExpectedFromBytes(Left, Frame * F, W, H, YUV420);
        QVERIFY2(Shown[i].second == Expected, qPrintable(QString("frame %1").arg(Frame)));
    }
    QCOMPARE(Shown.last().second, BlackFrame());
    QCOMPARE(Window.FrameNumLabel->text(), QString("29/29"));
    QVERIFY(Window.PlayButton->isEnabled() && Window.NextButton->isEnabled() && Window.PrevButton->isEnabled());

    OpensAGoodClipAfterwards(Window, Dir.filePath("good.yuv"));
}

void TMainWindowBadFilesTest::grownWhileOpenCountsOnTheNextApply_data()
{
    QTest::addColumn<bool>("ByReopening");
    QTest::newRow("settings command") << false;
    QTest::newRow("opening it again") << true;
}

// Frames appended under the open window stay out of reach, and the window stays as it
// was, until the parameters are applied again; then the frame count follows the file.
void TMainWindowBadFilesTest::grownWhileOpenCountsOnTheNextApply()
{
    QFETCH(bool, ByReopening);

    const QString Path = Dir.filePath("growing.yuv");
    TestClip Clip = WriteClip(Path, W, H, YUV420, 5);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Path, W, H, YUV420, 30));
    Window.horizontalSlider->setValue(4);

    Clip.Frames = 10;
    for (int n = 5; n < 10; ++n)
        QVERIFY(AppendBytes(Path, Clip.FramePlanes(n)));

    QTest::mouseClick(Window.NextButton, Qt::LeftButton);
    QCOMPARE(Window.horizontalSlider->maximum(), 4);
    QCOMPARE(Window.FrameNumLabel->text(), QString("4/4"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(4));
    Window.horizontalSlider->setValue(2);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(2));

    if (ByReopening)
        QVERIFY(OpenAccepted(Window, Path, W, H, YUV420, 30));
    else
        SettingsAcceptedUnchanged(Window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Window.horizontalSlider->maximum(), 9);
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/9"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
    Window.horizontalSlider->setValue(7);
    QCOMPARE(Window.FrameNumLabel->text(), QString("7/9"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(7));
}

// A sparse file of 703 full HD 4:4:4 frames holds pictures only at frames 700 and 701,
// past 4 GiB; both must show exactly, reached by the go-to dialog and by the slider.
void TMainWindowBadFilesTest::framePast4GiBShowsAfterGotoAndSlider()
{
    const TestClip Clip{Dir.filePath("sparse.yuv"), 1920, 1080, YUV444, 703};
    const qint64 Frame = 1920 * 1080 * 3;
    QVERIFY(700 * Frame > (qint64(1) << 32));
    const QByteArray Name = QFile::encodeName(Clip.Path);
    const int Fd = ::open(Name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(Fd >= 0);
    if (::ftruncate(Fd, Clip.Frames * Frame) != 0) {
        const int Error = errno;
        ::close(Fd);
        QFile::remove(Clip.Path);
        QSKIP(qPrintable(QString("no file of 4.4 GB here: %1").arg(qt_error_string(Error))));
    }
    for (const int n : {700, 701}) {
        const QByteArray Planes = Clip.FramePlanes(n);
        QCOMPARE(::pwrite(Fd, Planes.constData(), Planes.size(), n * Frame), ssize_t(Planes.size()));
    }
    struct stat Status;
    QCOMPARE(::fstat(Fd, &Status), 0);
    ::close(Fd);
    if (qint64(Status.st_blocks) * 512 > 16 * Frame) {
        QFile::remove(Clip.Path);
        QSKIP("the file system cannot make sparse files");
    }

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 1920, 1080, YUV444, 30));
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/702"));

    ModalScript Script;
    Script.Then([](QWidget *Widget) {
        auto *Dialog = qobject_cast<TGotoDialog *>(Widget);
        QVERIFY(Dialog);
        Dialog->spinBox->setValue(700);
        QTest::mouseClick(Dialog->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Window.FrameNumLabel->text(), QString("700/702"));
    QVERIFY(FrameOnScreen(Window) == Clip.ExpectedRGB(700));

    Window.horizontalSlider->setValue(701);
    QCOMPARE(Window.FrameNumLabel->text(), QString("701/702"));
    QVERIFY(FrameOnScreen(Window) == Clip.ExpectedRGB(701));
    QFile::remove(Clip.Path);
}

void TMainWindowBadFilesTest::awkwardNamesOpenAndAreRemembered_data()
{
    QTest::addColumn<QByteArray>("Name");
    QTest::addColumn<QString>("Readable");

    QTest::newRow("spaces") << QByteArray("  two  spaces and more .yuv")
                            << QString("  two  spaces and more .yuv");
    QTest::newRow("quotes") << QByteArray("it's \"quoted\" '.yuv") << QString("it's \"quoted\" '.yuv");
    QTest::newRow("shell and glob characters") << QByteArray("a*b?c[1]$x;`y`&\\z.yuv")
                                               << QString("a*b?c[1]$x;`y`&\\z.yuv");
    QTest::newRow("UTF-8 with quotes") << QByteArray("caf\xC3\xA9 '\xE6\x97\xA5' \"\xC3\xB1\".yuv")
                                       << QString::fromUtf8("café '日' \"ñ\".yuv");
    QTest::newRow("invalid UTF-8 with quotes") << QByteArray("caf\xE9 'x' \"y\".yuv")
                                               << QString::fromUtf8("caf\uFFFD 'x' \"y\".yuv");
}

// Each name as the command line hands it over: the file opens, the title shows the name
// readably, the file is left as it was, and the next run's open dialog starts on it.
void TMainWindowBadFilesTest::awkwardNamesOpenAndAreRemembered()
{
    QFETCH(QByteArray, Name);
    QFETCH(QString, Readable);

    QTemporaryDir Here;
    const QByteArray Bytes = QFile::encodeName(Here.path()) + '/' + Name;
    TestClip Clip{QString(), W, H, YUV420, 3};
    QByteArray Content;
    for (int n = 0; n < Clip.Frames; ++n)
        Content += Clip.FramePlanes(n);
    QVERIFY(WriteNamed(Bytes, Content));
    const QString Path = PathFromBytes(Bytes);

    {
        TestWindow Window;
        QVERIFY(ShowAndWait(Window));
        QVERIFY(OpenAccepted(Window, Path, W, H, YUV420, 30));
        QVERIFY(Window.Reader->IsOpen());
        QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Here.path() + '/' + Readable);
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
        QTest::mouseClick(Window.NextButton, Qt::LeftButton);
        QCOMPARE(Window.FrameNumLabel->text(), QString("1/2"));
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(1));
    }
    QCOMPARE(ReadAll(Bytes), Content);

    TestWindow NextRun;
    QVERIFY(ShowAndWait(NextRun));
    QTest::mouseClick(NextRun.OpenButton, Qt::LeftButton);
    QCOMPARE(NextRun.OpenStarts.size(), 1);
    QCOMPARE(PathToBytes(NextRun.OpenStarts.first()), Bytes);
}

void TMainWindowBadFilesTest::typedSizesReachTheReaderOnlyInRange_data()
{
    QTest::addColumn<QString>("TypedWidth");
    QTest::addColumn<QString>("TypedHeight");
    QTest::addColumn<bool>("ByReturn");
    QTest::addColumn<int>("AppliedW"); // 0 when the dialog must refuse
    QTest::addColumn<int>("AppliedH");
    QTest::addColumn<bool>("Warns");

    QTest::newRow("empty width, Return") << "" << "144" << true << 0 << 0 << false;
    QTest::newRow("zero height, Return") << "176" << "0" << true << 0 << 0 << false;
    QTest::newRow("zeros width") << "000" << "144" << false << 0 << 0 << false;
    QTest::newRow("letters only") << "abc" << "144" << false << 0 << 0 << false;
    QTest::newRow("letters among digits") << "x3y5z2" << "2q8w8" << false << 352 << 288 << false;
    QTest::newRow("leading zeros") << "0176" << "0144" << false << 176 << 144 << false;
    QTest::newRow("leading zeros, Return") << "0176" << "00144" << true << 176 << 144 << false;
    QTest::newRow("one past the limit") << "16385" << "144" << false << 1638 << 144 << false;
    QTest::newRow("far past the limit, Return") << "176" << "99999" << true << 176 << 9999 << true;
    QTest::newRow("negative") << "-176" << "-144" << false << 176 << 144 << false;
    QTest::newRow("spaces") << " 17 6 " << "144 " << false << 176 << 144 << false;
}

// The sizes are typed key by key into the real fields of the settings command's dialog.
// A refused dialog stays open and, once cancelled, leaves the picture and frame as they
// were; an accepted one hands the frame source a size in range and shows its frame 0.
void TMainWindowBadFilesTest::typedSizesReachTheReaderOnlyInRange()
{
    QFETCH(QString, TypedWidth);
    QFETCH(QString, TypedHeight);
    QFETCH(bool, ByReturn);
    QFETCH(int, AppliedW);
    QFETCH(int, AppliedH);
    QFETCH(bool, Warns);

    const TestClip Clip = WriteClip(Dir.filePath("typed.yuv"), W, H, YUV420, 20);
    const QByteArray Bytes = ReadAll(Clip.Path);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, W, H, YUV420, 30));
    Window.horizontalSlider->setValue(3);
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    bool Refused = false;
    Message Shown;
    ModalScript Script;
    Script.Then([&](QWidget *Widget) {
        TParamDialog *Dialog = AsParamDialog(Widget);
        QVERIFY(Dialog);
        TypeInto(Dialog->WidthComboBox, TypedWidth);
        TypeInto(Dialog->HeightComboBox, TypedHeight);
        if (ByReturn)
            QTest::keyClick(Dialog->HeightComboBox, Qt::Key_Return);
        else
            QTest::mouseClick(OkButton(Dialog), Qt::LeftButton);
        Refused = Dialog->isVisible();
        if (Refused) {
            QCOMPARE(Params.count(), 0);
            QTest::mouseClick(Dialog->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        }
    });
    if (Warns)
        Script.Then(AcceptMessage(&Shown));
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);

    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Script.StepsRun, Warns ? 2 : 1);
    QCOMPARE(Refused, AppliedW == 0);
    QCOMPARE(ReadAll(Clip.Path), Bytes);
    if (Refused) {
        QCOMPARE(Params.count(), 0);
        QCOMPARE(Window.FrameNumLabel->text(), QString("3/19"));
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(3));
        QTest::mouseClick(Window.NextButton, Qt::LeftButton);
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(4));
        return;
    }
    QCOMPARE(Params.count(), 1);
    const qint64 Frames = Bytes.size() / (qint64(AppliedW) * AppliedH * 3 / 2);
    QCOMPARE(Params.at(0), QVariantList({AppliedW, AppliedH, int(Frames) - 1}));
    QCOMPARE(Shown.Text, Warns ? QString("File too small. Frame count is 0.") : QString());
    QCOMPARE(Window.Screen->GetPicWidth(), AppliedW);
    QCOMPARE(Window.Screen->GetPicHeight(), AppliedH);
    QVERIFY(FrameOnScreen(Window) == ExpectedFromBytes(Bytes, 0, AppliedW, AppliedH, YUV420));
}

void TMainWindowBadFilesTest::typedFrameRateStaysInRange_data()
{
    QTest::addColumn<QString>("Typed");
    QTest::addColumn<bool>("ByReturn");
    QTest::addColumn<int>("Interval");

    // The field starts at 30 frames per second (33 ms).
    QTest::newRow("zero") << "0" << false << 33;
    QTest::newRow("zero, Return") << "0" << true << 33;
    QTest::newRow("letters") << "fast" << false << 33;
    QTest::newRow("negative") << "-5" << false << 200;
    QTest::newRow("past the top") << "5000" << false << 2;
    QTest::newRow("past the top, Return") << "1001" << true << 10;
}

// The frame rate typed into the real spin box: whatever was typed, the timer gets the
// interval of a rate from 1 to 1000 and the picture is applied. Typing that leaves no
// rate in range keeps the rate the field had.
void TMainWindowBadFilesTest::typedFrameRateStaysInRange()
{
    QFETCH(QString, Typed);
    QFETCH(bool, ByReturn);
    QFETCH(int, Interval);

    const TestClip Clip = WriteClip(Dir.filePath("rate.yuv"), W, H, YUV420, 4);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, W, H, YUV420, 30));
    QSignalSpy Params(Window.Reader, &TYUVReader::NewPictureParams);

    ModalScript Script;
    Script.Then([&](QWidget *Widget) {
        TParamDialog *Dialog = AsParamDialog(Widget);
        QVERIFY(Dialog);
        Dialog->FPSSpinBox->selectAll();
        QTest::keyClick(Dialog->FPSSpinBox, Qt::Key_Backspace);
        QTest::keyClicks(Dialog->FPSSpinBox, Typed);
        if (ByReturn)
            QTest::keyClick(Dialog->FPSSpinBox, Qt::Key_Return);
        else
            QTest::mouseClick(OkButton(Dialog), Qt::LeftButton);
        QVERIFY(!Dialog->isVisible());
    });
    QTest::mouseClick(Window.SettingsButton, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Script.Unexpected, QStringList());
    QCOMPARE(Params.count(), 1);
    QCOMPARE(Window.PlayTimer->interval(), Interval);
    QVERIFY(!Window.PlayTimer->isSingleShot());
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(0));
}

QTEST_MAIN(TMainWindowBadFilesTest)
#include "tst_mainwindow_badfiles.moc"
