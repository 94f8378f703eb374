#include "mainwindowharness.h"

#include "oglwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// At a device pixel ratio of 2 the view draws one picture pixel per device pixel, so actual
// size needs a view of half the picture size in widget units. The 1280 x 1024 test screen
// is 640 x 512 in those units, narrower than the window can be.
class TMainWindowHighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void actualSizeCountsDevicePixels();
    void pictureTallerThanTheScreenPansInDevicePixels();

private:
    QTemporaryDir Dir;
};

void TMainWindowHighDpiTest::initTestCase()
{
    QVERIFY(Dir.isValid());
}

void TMainWindowHighDpiTest::actualSizeCountsDevicePixels()
{
    const TestClip Clip = WriteClip(Dir.filePath("wide.yuv"), 1600, 800, YUV420, 1);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QCOMPARE(Window.Screen->devicePixelRatioF(), 2.0);
    QVERIFY(OpenAccepted(Window, Clip.Path, 1600, 800, YUV420, 25));
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());

    // The height fits on the screen and is exact; the width stops at the screen's.
    Window.ActualSizeCheckBox->setChecked(true);
    QTRY_COMPARE(Window.Screen->height(), 400);
    QVERIFY(Window.Screen->width() < 800);
}

void TMainWindowHighDpiTest::pictureTallerThanTheScreenPansInDevicePixels()
{
    const TestClip Clip = WriteClip(Dir.filePath("uhd.yuv"), 3840, 2160, YUV420, 1);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QVERIFY(OpenAccepted(Window, Clip.Path, 3840, 2160, YUV420, 25));
    Window.ActualSizeCheckBox->setChecked(true);

    const QRect Available = Window.screen()->availableGeometry();
    QTRY_COMPARE(Window.frameGeometry().top(), Available.top());
    QTRY_COMPARE(Window.frameGeometry().height(), Available.height());
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());
    const QByteArray Frame = Clip.ExpectedRGB(0);
    QCOMPARE(ActualSizeMismatches(Window, Frame, 3840, 2160), 0);

    // A drag of 50 by 25 widget units pans by 100 by 50 picture pixels.
    DragView(Window, QPoint(300, 200), QPoint(250, 225));
    QCOMPARE(ActualSizeMismatches(Window, Frame, 3840, 2160, QPoint(100, 50)), 0);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication Application(argc, argv);
    TMainWindowHighDpiTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_mainwindow_highdpi.moc"
