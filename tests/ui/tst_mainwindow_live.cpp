// The window on a named pipe that the test writes frame by frame: the slider grows with
// the frames held, the view follows the newest frame while it is on it, a frame no longer
// held is refused with a message, playback waits at the newest frame, and the window says
// when the input ended.

#include "mainwindowharness.h"

#include "activelabel.h"
#include "stated/filenameparams.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

const TestClip Clip{QString(), 64, 48, YUV420, 0};
const int FrameBytes = 64 * 48 * 3 / 2;

// The writing end of a named pipe, opened once the window reads it.
class PipeEnd
{
public:
    explicit PipeEnd(const QString &Path)
        : Descriptor(open(QFile::encodeName(Path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~PipeEnd() { Close(); }

    bool IsOpen() const { return Descriptor >= 0; }

    // Writes every byte, waiting while the pipe is full.
    void Write(const QByteArray &Bytes)
    {
        for (qsizetype Written = 0; Written < Bytes.size();) {
            const ssize_t n = write(Descriptor, Bytes.constData() + Written, size_t(Bytes.size() - Written));
            if (n > 0)
                Written += n;
            else if (n < 0 && errno == EAGAIN)
                QTest::qWait(1);
            else
                QFAIL("the pipe cannot be written");
        }
    }

    void Close()
    {
        if (Descriptor >= 0)
            close(Descriptor);
        Descriptor = -1;
    }

private:
    int Descriptor;
};

StatedParams GivenParams(int FPS)
{
    StatedParams Given;
    Given.Width = Clip.W;
    Given.Height = Clip.H;
    Given.Format = YUV420;
    Given.FPS = FPS;
    return Given;
}

} // namespace

class TMainWindowLiveTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void followsTheNewestFrame();
    void playsThroughHeldFramesAndWaits();

private:
    QTemporaryDir Dir;
    QString Fifo;
};

void TMainWindowLiveTest::init()
{
    ClearStoredSettings();
    QVERIFY(Dir.isValid());
    Fifo = Dir.filePath("decoder_%1.yuv").arg(QTest::currentTestFunction());
    QCOMPARE(mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
}

// Five frames fit in the buffer: of frames 0 to 7, 3 to 7 are held.
void TMainWindowLiveTest::followsTheNewestFrame()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    Window.Reader->SetHeldBytes(5 * FrameBytes);
    Window.OpenFile(Fifo, GivenParams(30), false);
    PipeEnd Writer(Fifo);
    QVERIFY(Writer.IsOpen());

    for (int n = 0; n < 8; ++n) {
        Writer.Write(Clip.FramePlanes(n));
        QTRY_COMPARE(Window.horizontalSlider->maximum(), n);
        QTRY_COMPARE(Window.horizontalSlider->value(), n);
        QCOMPARE(Window.FrameNumLabel->text(), QString("%1/%1").arg(n));
        QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(n));
    }
    QCOMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Fifo);
    QCOMPARE(Window.horizontalSlider->minimum(), 3);

    // Stepped back, the view stays as frames come.
    QTest::keyClick(&Window, Qt::Key_Left);
    Writer.Write(Clip.FramePlanes(8));
    QTRY_COMPARE(Window.horizontalSlider->maximum(), 8);
    QCOMPARE(Window.horizontalSlider->minimum(), 4);
    QCOMPARE(Window.horizontalSlider->value(), 6);
    QCOMPARE(Window.FrameNumLabel->text(), QString("6/8"));
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(6));

    Message Shown;
    ModalScript Script;
    Script.Then([](QWidget *W) {
        auto *Dialog = qobject_cast<TGotoDialog *>(W);
        QVERIFY(Dialog);
        Dialog->spinBox->setValue(1);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    Script.Then(AcceptMessage(&Shown));
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(Shown.Title, QString("Warning"));
    QCOMPARE(Shown.Text, QString("Frame 1 is no longer held: the input keeps its most recent frames, now 4 to 8."));
    QCOMPARE(Window.horizontalSlider->value(), 6);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(6));

    // Back at the newest frame, the view follows again, through every frame of a burst.
    QTest::keyClick(&Window, Qt::Key_End);
    QSignalSpy Delivered(Window.Reader, &TYUVReader::NewFrameNumber);
    // Each converted into the view's own picture, which draws it with no copy.
    QList<bool> IntoTheView;
    connect(Window.Reader, &TYUVReader::NewFrameReady, this,
            [&](unsigned char *pRGB) { IntoTheView << (pRGB == Window.Screen->GetFrameBuf()); });
    Writer.Write(Clip.FramePlanes(9) + Clip.FramePlanes(10) + Clip.FramePlanes(11));
    QTRY_COMPARE(Window.horizontalSlider->value(), 11);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(11));
    QCOMPARE(Delivered, QList<QVariantList>({{9}, {10}, {11}}));
    QCOMPARE(IntoTheView, QList<bool>({true, true, true}));
    disconnect(Window.Reader, &TYUVReader::NewFrameReady, this, nullptr);

    // Half a frame, then the end: the whole frames stay to be seen.
    Writer.Write(Clip.FramePlanes(12).left(FrameBytes / 2));
    Writer.Close();
    QTRY_COMPARE(Window.windowTitle(), "Ostrel YUV Player - " + Fifo + " (input ended)");
    QCOMPARE(Window.horizontalSlider->maximum(), 11);
    QTest::keyClick(&Window, Qt::Key_Home);
    QCOMPARE(Window.horizontalSlider->value(), 7);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(7));
}

// Playing from the oldest frame, playback reaches the newest and waits there for the next;
// at the end of the input it stops at the last frame.
void TMainWindowLiveTest::playsThroughHeldFramesAndWaits()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    Window.OpenFile(Fifo, GivenParams(50), false);
    PipeEnd Writer(Fifo);
    QVERIFY(Writer.IsOpen());
    QByteArray Frames;
    for (int n = 0; n < 5; ++n)
        Frames += Clip.FramePlanes(n);
    Writer.Write(Frames);
    QTRY_COMPARE(Window.horizontalSlider->maximum(), 4);
    QTest::keyClick(&Window, Qt::Key_Home);

    Window.PlayButton->click();
    QTRY_COMPARE(Window.horizontalSlider->value(), 4);
    QTest::qWait(100);
    QVERIFY(Window.PlayTimer->isActive());
    QVERIFY(!Window.PlayButton->isEnabled());

    Writer.Write(Clip.FramePlanes(5));
    QTRY_COMPARE(Window.horizontalSlider->value(), 5);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(5));
    QVERIFY(Window.PlayTimer->isActive());

    Writer.Close();
    QTRY_VERIFY(!Window.PlayTimer->isActive());
    QVERIFY(Window.PlayButton->isEnabled());
    QCOMPARE(Window.horizontalSlider->value(), 5);
}

QTEST_MAIN(TMainWindowLiveTest)
#include "tst_mainwindow_live.moc"
