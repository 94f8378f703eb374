/*
 * Clicks the frame number label of a real window and drives the dialog that opens, then checks the
 * slider, the label and the picture. The dialog is modal, so the click returns only once it has
 * closed; its script must be queued beforehand and the checks can follow at once. All tests read
 * one 100-frame clip written at the start, and each opens it in a window of its own, except where
 * no file is wanted.
 */
#include "mainwindowharness.h"

#include "activelabel.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "yuvreader.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Gives null for a widget of another type, so each step verifies the result before using it. A
// failed QVERIFY inside a step leaves only that step, not the test around it.
TGotoDialog *AsGotoDialog(QWidget *W)
{
    return qobject_cast<TGotoDialog *>(W);
}

} // namespace

class TMainWindowGotoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void acceptedNumberIsShown_data();
    void acceptedNumberIsShown();
    void cancelChangesNothing();
    void anyMouseButtonOpensIt_data();
    void anyMouseButtonOpensIt();
    void nothingWithNoFileOpen();
    void playbackGoesOnWhileOpen();

private:
    QTemporaryDir Dir;
    TestClip Clip;
};

void TMainWindowGotoTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // 100 frames are numbered 0 to 99, hence the 99 in the dialog, in the label and in the clamped
    // row.
    Clip = WriteClip(Dir.filePath("clip.yuv"), 64, 48, YUV420, 100);
}

void TMainWindowGotoTest::init()
{
    ClearStoredSettings();
}

void TMainWindowGotoTest::acceptedNumberIsShown_data()
{
    QTest::addColumn<int>("Entered");
    QTest::addColumn<int>("Shown");
    // Counts the frames delivered after the dialog is accepted, so needless reads fail the test
    // too.
    QTest::addColumn<int>("FramesRead");

    QTest::newRow("7") << 7 << 7 << 1;
    QTest::newRow("first frame") << 0 << 0 << 1;
    // 500 lies beyond the clip and ends up at its last frame, 99.
    QTest::newRow("past the last frame") << 500 << 99 << 1;
    // Choosing the current frame again must not read it a second time.
    QTest::newRow("the frame on screen") << 42 << 42 << 0;
}

void TMainWindowGotoTest::acceptedNumberIsShown()
{
    QFETCH(int, Entered);
    QFETCH(int, Shown);
    QFETCH(int, FramesRead);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
    // Starting at 42 makes the row for frame 0 a real move and the row for 42 none at all.
    Window.horizontalSlider->setValue(42);
    // Attached after the move to 42, so that delivery is not counted.
    QSignalSpy Delivered(Window.Reader, &TYUVReader::NewFrameReady);

    ModalScript Script;
    Script.Then([Entered](QWidget *W) {
        TGotoDialog *Dialog = AsGotoDialog(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->spinBox->value(), 42);
        QCOMPARE(Dialog->label->text(), QString("Of 99"));
        Dialog->spinBox->setValue(Entered);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QCOMPARE(Window.horizontalSlider->value(), Shown);
    QCOMPARE(Window.FrameNumLabel->text(), QString("%1/99").arg(Shown));
    QCOMPARE(Delivered.count(), FramesRead);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(Shown));
}

void TMainWindowGotoTest::cancelChangesNothing()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
    Window.horizontalSlider->setValue(20);

    ModalScript Script;
    Script.Then([](QWidget *W) {
        TGotoDialog *Dialog = AsGotoDialog(W);
        QVERIFY(Dialog);
        // 61 differs from the frame on screen, 20, so a number that was applied or remembered by
        // mistake would show.
        Dialog->spinBox->setValue(61);
        Dialog->buttonBox->button(QDialogButtonBox::Cancel)->click();
    });
    // The next showing is refilled with the frame on screen, not the number typed.
    Script.Then([](QWidget *W) {
        TGotoDialog *Dialog = AsGotoDialog(W);
        QVERIFY(Dialog);
        QCOMPARE(Dialog->spinBox->value(), 20);
        Dialog->reject();
    });
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);
    QCOMPARE(Window.horizontalSlider->value(), 20);
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);
    QCOMPARE(Script.StepsRun, 2);
    QCOMPARE(FrameOnScreen(Window), Clip.ExpectedRGB(20));
}

void TMainWindowGotoTest::anyMouseButtonOpensIt_data()
{
    QTest::addColumn<Qt::MouseButton>("Button");

    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TMainWindowGotoTest::anyMouseButtonOpensIt()
{
    QFETCH(Qt::MouseButton, Button);

    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 30));
    ModalScript Script;
    // Cancelling lets the nested event loop end; otherwise the click below would not return.
    Script.Then(CancelDialog());
    QTest::mouseClick(Window.FrameNumLabel, Button);
    QCOMPARE(Script.StepsRun, 1);
}

void TMainWindowGotoTest::nothingWithNoFileOpen()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // No step is queued, so a dialog that opened here would be an unexpected one.
    ModalScript Script;
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);
    QCOMPARE(Script.Unexpected, QStringList());
}

void TMainWindowGotoTest::playbackGoesOnWhileOpen()
{
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    // At 50 frames per second a frame lasts 20 ms and the clip two seconds, which leaves room to
    // watch playback advance and then go on from frame 5.
    QVERIFY(OpenAccepted(Window, Clip.Path, 64, 48, YUV420, 50));
    QTest::mouseClick(Window.PlayButton, Qt::LeftButton);

    int AtOpening = -1;
    ModalScript Script;
    // Capturing by reference is sound because the step runs while the click below is still
    // waiting, with the locals alive.
    Script.Then([&](QWidget *W) {
        TGotoDialog *Dialog = AsGotoDialog(W);
        QVERIFY(Dialog);
        AtOpening = Window.horizontalSlider->value();
        // The waiting macro keeps events running, so the play timer can move the slider by three
        // frames, about 60 ms, behind the open dialog.
        QTRY_VERIFY(Window.horizontalSlider->value() >= AtOpening + 3);
        Dialog->spinBox->setValue(5);
        Dialog->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(Window.FrameNumLabel, Qt::LeftButton);

    QCOMPARE(Script.StepsRun, 1);
    QVERIFY(Window.PlayTimer->isActive());
    // Applied to the running playback, which goes on from there.
    QVERIFY(Window.horizontalSlider->value() >= 5 && Window.horizontalSlider->value() <= 7);
    // The range above allows up to two ticks after the jump to 5; passing 7 shows that playback
    // has not stopped there.
    QTRY_VERIFY(Window.horizontalSlider->value() > 7);
}

QTEST_MAIN(TMainWindowGotoTest)
#include "tst_mainwindow_goto.moc"
