/*
 * Checks moving through a clip, switching planes, playback and the actual size view by pressing
 * the window's keys and buttons. Each test opens its own TestWindow, mostly on a shared clip of
 * 100 frames, so that the slider runs from 0 to 99. The results are read from the slider, the
 * frame label, the reader and the picture itself, which have to agree. Playback tests choose the
 * frame rate to suit: 1 when no tick should interfere, 1000 when the clip has to run out quickly.
 */
#include "mainwindowharness.h"

#include "activelabel.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Timer and buttons must both say so. If they disagree, Playing and Stopped are both false, so
// neither can stand for the negation of the other.
bool Playing(const TMainWindow &Window)
{
    const bool ButtonsOff = !Window.PlayButton->isEnabled() && !Window.NextButton->isEnabled()
                            && !Window.PrevButton->isEnabled();
    return Window.PlayTimer->isActive() && ButtonsOff;
}

bool Stopped(const TMainWindow &Window)
{
    const bool ButtonsOn = Window.PlayButton->isEnabled() && Window.NextButton->isEnabled()
                           && Window.PrevButton->isEnabled();
    return !Window.PlayTimer->isActive() && ButtonsOn;
}

} // namespace

class TMainWindowTransportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void positionKeys_data();
    void positionKeys();
    void pageKeysDoNothingBelowSixFrames();
    void planeKeys_data();
    void planeKeys();
    void everyKeyGoesOnToTheBaseClass();
    void spaceStartsAndStopsPlayback();
    void playbackStopsAtTheLastFrame();
    void endButtonStopsPlaybackAtOnce();
    void endKeyStopsPlaybackAtTheNextTick();
    void playWithNoFileStopsAtOnce();
    void actualSizeGivesTheViewThePictureSize();
    void pictureAtActualSizeIsTheConvertedFrame();

private:
    QTemporaryDir Dir;
    TestClip Clip100;
};

void TMainWindowTransportTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // Small frames keep the many windows opened by the data rows quick to fill, and 100 frames
    // make the last one number 99.
    Clip100 = WriteClip(Dir.filePath("hundred.yuv"), 64, 48, YUV420, 100);
}

void TMainWindowTransportTest::init()
{
    ClearStoredSettings();
}

// Left and Right move by 1, Up and Down by 10, and the page keys by the slider's page step, which
// is 19 for this clip: 10 + 19 = 29 and 30 - 19 = 11. Moves past either end stop there, so Page Up
// from 90 gives 99, not 109.
void TMainWindowTransportTest::positionKeys_data()
{
    QTest::addColumn<int>("From");
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("To");

    QTest::newRow("Right") << 10 << int(Qt::Key_Right) << 11;
    QTest::newRow("Left") << 10 << int(Qt::Key_Left) << 9;
    QTest::newRow("Left at the first frame") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right at the last frame") << 99 << int(Qt::Key_Right) << 99;
    QTest::newRow("Up") << 10 << int(Qt::Key_Up) << 20;
    QTest::newRow("Up near the end") << 95 << int(Qt::Key_Up) << 99;
    QTest::newRow("Down") << 30 << int(Qt::Key_Down) << 20;
    QTest::newRow("Down near the start") << 3 << int(Qt::Key_Down) << 0;
    QTest::newRow("Page Up") << 10 << int(Qt::Key_PageUp) << 29;
    QTest::newRow("Page Down") << 30 << int(Qt::Key_PageDown) << 11;
    QTest::newRow("Page Up near the end") << 90 << int(Qt::Key_PageUp) << 99;
    QTest::newRow("Home") << 50 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 5 << int(Qt::Key_End) << 99;
}

void TMainWindowTransportTest::positionKeys()
{
    QFETCH(int, From);
    QFETCH(int, Key);
    QFETCH(int, To);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 30));
    Window.horizontalSlider->setValue(From);

    QTest::keyClick(&Window, Qt::Key(Key));
    QCOMPARE(Window.horizontalSlider->value(), To);
    // The label shows the current frame and the last one, both counted from 0, hence 99 for 100
    // frames.
    QCOMPARE(Window.FrameNumLabel->text(), QString("%1/99").arg(To));
    QCOMPARE(Window.Reader->GetCurrentFrame(), To);
    // The picture is compared as well, since slider, label and reader could agree while an old
    // frame is still on screen.
    QCOMPARE(FrameOnScreen(Window), Clip100.ExpectedRGB(To));
}

void TMainWindowTransportTest::pageKeysDoNothingBelowSixFrames()
{
    const TestClip Clip = WriteClip(Dir.filePath("five.yuv"), 64, 48, YUV420, 5);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
    // With so few frames the page step comes out as 0. Frame 2 is the middle of 0 to 4, so a move
    // in either direction would show.
    QCOMPARE(Window.horizontalSlider->pageStep(), 0);
    Window.horizontalSlider->setValue(2);
    QTest::keyClick(&Window, Qt::Key_PageUp);
    QCOMPARE(Window.horizontalSlider->value(), 2);
    QTest::keyClick(&Window, Qt::Key_PageDown);
    QCOMPARE(Window.horizontalSlider->value(), 2);
}

// Before and After list the letters of the checked boxes. With Shift, Control or Alt, a plane's
// letter leaves that plane alone checked, and Shift+K checks all three again. Without a modifier
// the letters change nothing.
void TMainWindowTransportTest::planeKeys_data()
{
    QTest::addColumn<int>("Key");
    QTest::addColumn<int>("Modifiers");
    QTest::addColumn<QString>("Before");
    QTest::addColumn<QString>("After");

    const int Shift = Qt::ShiftModifier;
    const int Control = Qt::ControlModifier;
    QTest::newRow("Shift+Y") << int(Qt::Key_Y) << Shift << "YUV" << "Y";
    QTest::newRow("Control+Y") << int(Qt::Key_Y) << Control << "YUV" << "Y";
    QTest::newRow("Shift+U") << int(Qt::Key_U) << Shift << "YUV" << "U";
    QTest::newRow("Alt+V") << int(Qt::Key_V) << int(Qt::AltModifier) << "YUV" << "V";
    QTest::newRow("Shift+K") << int(Qt::Key_K) << Shift << "U" << "YUV";
    // These rows start from boxes the key would change if it worked without a modifier: Y would
    // turn "UV" into "Y", and K would turn "Y" into "YUV".
    QTest::newRow("Y alone") << int(Qt::Key_Y) << 0 << "UV" << "UV";
    QTest::newRow("U alone") << int(Qt::Key_U) << 0 << "Y" << "Y";
    QTest::newRow("V alone") << int(Qt::Key_V) << 0 << "Y" << "Y";
    QTest::newRow("K alone") << int(Qt::Key_K) << 0 << "Y" << "Y";
}

void TMainWindowTransportTest::planeKeys()
{
    QFETCH(int, Key);
    QFETCH(int, Modifiers);
    QFETCH(QString, Before);
    QFETCH(QString, After);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 30));
    Window.horizontalSlider->setValue(7);
    Window.YCheckBox->setChecked(Before.contains('Y'));
    Window.UCheckBox->setChecked(Before.contains('U'));
    Window.VCheckBox->setChecked(Before.contains('V'));

    QTest::keyClick(&Window, Qt::Key(Key), Qt::KeyboardModifiers(Modifiers));

    QCOMPARE(Window.YCheckBox->isChecked(), After.contains('Y'));
    QCOMPARE(Window.UCheckBox->isChecked(), After.contains('U'));
    QCOMPARE(Window.VCheckBox->isChecked(), After.contains('V'));
    PlaneMask Mask;
    Mask.Y = After.contains('Y');
    Mask.U = After.contains('U');
    Mask.V = After.contains('V');
    // The boxes could be right while the picture was not converted again, so the frame is compared
    // under the same mask.
    QCOMPARE(FrameOnScreen(Window), Clip100.ExpectedRGB(7, Mask));
}

// QWidget's own key handler ignores the event, so an event that comes back unaccepted has been
// passed on to the base class. That holds for a key that moves, for one that picks a plane and for
// one with neither use.
void TMainWindowTransportTest::everyKeyGoesOnToTheBaseClass()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    for (int Key : {int(Qt::Key_Right), int(Qt::Key_Y), int(Qt::Key_A)}) {
        // The event is built and sent by hand because keyClick doesn't give back the event whose
        // accepted flag is needed. A new QKeyEvent starts out accepted.
        QKeyEvent Press(QEvent::KeyPress, Key, Qt::ShiftModifier);
        QCoreApplication::sendEvent(&Window, &Press);
        QVERIFY2(!Press.isAccepted(), qPrintable(QString::number(Key, 16)));
    }
}

void TMainWindowTransportTest::spaceStartsAndStopsPlayback()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 1));

    QTest::keyClick(&Window, Qt::Key_Space);
    QVERIFY(Playing(Window));
    // One frame a second is 1000 ms between ticks, so the second press comes well before playback
    // could move on.
    QCOMPARE(Window.PlayTimer->interval(), 1000);
    QTest::keyClick(&Window, Qt::Key_Space);
    QVERIFY(Stopped(Window));
}

void TMainWindowTransportTest::playbackStopsAtTheLastFrame()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 1000));
    // Connected after the file is open, so the signals for loading frame 0 are not counted.
    QSignalSpy Frames(Window.Reader, &TYUVReader::NewFrameNumber);

    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    QVERIFY(Playing(Window));
    // At 1000 frames a second the 99 steps end well within the five seconds QTRY_VERIFY waits by
    // default.
    QTRY_VERIFY(Stopped(Window));

    QCOMPARE(Window.horizontalSlider->value(), 99);
    QCOMPARE(Window.FrameNumLabel->text(), QString("99/99"));
    // One signal each for frames 1 to 99. A skipped or repeated frame would change the count, and
    // stopping early would leave the slider short of 99.
    QCOMPARE(Frames.count(), 99);
    QCOMPARE(Frames.first().first().toInt(), 1);
    QCOMPARE(FrameOnScreen(Window), Clip100.ExpectedRGB(99));
}

void TMainWindowTransportTest::endButtonStopsPlaybackAtOnce()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 1));
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    QVERIFY(Playing(Window));

    // The end button is not among those Playing expects to be disabled, so it can be clicked
    // during playback.
    QTest::mouseClick(Window.EndButton, Qt::LeftButton);
    QVERIFY(Stopped(Window));
    QCOMPARE(Window.horizontalSlider->value(), 99);
    QCOMPARE(FrameOnScreen(Window), Clip100.ExpectedRGB(99));
}

// Unlike the end button, the End key just moves the slider and leaves the timer running. The next
// tick finds no further frame and stops playback. At 20 frames a second that tick is 50 ms away,
// long enough to see the window still playing on frame 99.
void TMainWindowTransportTest::endKeyStopsPlaybackAtTheNextTick()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 20));
    QTest::keyClick(&Window, Qt::Key_Space);
    QTest::keyClick(&Window, Qt::Key_End);
    QCOMPARE(Window.horizontalSlider->value(), 99);
    QVERIFY(Playing(Window));
    QTRY_VERIFY(Stopped(Window));
    QCOMPARE(Window.horizontalSlider->value(), 99);
}

void TMainWindowTransportTest::playWithNoFileStopsAtOnce()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);
    // The stop may come with the first timer tick and not within the click, so the check waits for
    // it.
    QTRY_VERIFY(Stopped(Window));
    QCOMPARE(Window.FrameNumLabel->text(), QString("0/0"));
}

void TMainWindowTransportTest::actualSizeGivesTheViewThePictureSize()
{
    const TestClip Clip = WriteClip(Dir.filePath("pal.yuv"), 720, 576, YUV420, 2);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 720, 576, YUV420, 25));
    // The view's size counts only once the layout has caught up with the window's.
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());

    QTest::mouseClick(Window.ActualSizeCheckBox, Qt::LeftButton);
    QVERIFY(Window.ActualSizeCheckBox->isChecked());
    // The window is resized first and the layout passes the new size on to the view later, hence
    // the waiting comparison.
    QTRY_COMPARE(Window.Screen->size(), QSize(720, 576));
    QCOMPARE(Window.Screen->cursor().shape(), Qt::OpenHandCursor);

    const QSize Grown = Window.size();
    QTest::mouseClick(Window.ActualSizeCheckBox, Qt::LeftButton);
    QVERIFY(!Window.ActualSizeCheckBox->isChecked());
    // Unchecking must not shrink the window again. A resize that was only posted would arrive
    // after an immediate comparison, so the events get time to run.
    QTest::qWait(50);
    QCOMPARE(Window.size(), Grown);
}

void TMainWindowTransportTest::pictureAtActualSizeIsTheConvertedFrame()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip100.Path, 64, 48, YUV420, 30));
    Window.ActualSizeCheckBox->setChecked(true);
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());
    QTest::keyClick(&Window, Qt::Key_Right);
    // Together with the step to the right, this leaves frame 1 with the U plane alone, the mask
    // expected below.
    QTest::keyClick(&Window, Qt::Key_U, Qt::ShiftModifier);

    // The view stays larger than the picture (the control rows keep the window wide),
    // so the picture sits centred at one pixel per pixel.
    QCOMPARE(ActualSizeMismatches(Window, Clip100.ExpectedRGB(1, PlaneMask{false, true, false}), 64, 48), 0);
    const QImage Shown = Window.Screen->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The left column of the centred picture. In a view 300 wide it is 118, so the picture covers
    // 118 to 181 and the columns 117 and 182 must be black. A stretched or shifted picture would
    // colour one of them.
    const int X0 = (Shown.width() - 64) / 2;
    QCOMPARE(Shown.pixel(X0 - 1, Shown.height() / 2), qRgb(0, 0, 0));
    QCOMPARE(Shown.pixel(X0 + 64, Shown.height() / 2), qRgb(0, 0, 0));
}

// Supplies main() with a widget application, which has to exist before the test's windows.
QTEST_MAIN(TMainWindowTransportTest)
#include "tst_mainwindow_transport.moc"
