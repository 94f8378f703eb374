#include "mainwindowharness.h"

#include "oglwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

// At a device pixel ratio of 2 the view draws one picture pixel per device pixel, so
// actual size needs a view of half the picture size in widget units.
class TMainWindowHighDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void actualSizeCountsDevicePixels();
};

void TMainWindowHighDpiTest::actualSizeCountsDevicePixels()
{
    QTemporaryDir Dir;
    const TestClip Clip = WriteClip(Dir.filePath("wide.yuv"), 1600, 1000, YUV420, 1);
    TestWindow Window;
    QVERIFY(ShowAndWait(Window));
    QCOMPARE(Window.Screen->devicePixelRatioF(), 2.0);
    QVERIFY(OpenAccepted(Window, Clip.Path, 1600, 1000, YUV420, 25));
    QTRY_COMPARE(Window.centralwidget->size(), Window.size());

    Window.ActualSizeCheckBox->setChecked(true);
    QTRY_COMPARE(Window.Screen->size(), QSize(800, 500));
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication Application(argc, argv);
    TMainWindowHighDpiTest Test;
    return QTest::qExec(&Test, argc, argv);
}

#include "tst_mainwindow_highdpi.moc"
