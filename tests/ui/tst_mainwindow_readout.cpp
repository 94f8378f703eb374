/*
 * Checks the label that shows the position, samples and colour of the pixel under the mouse
 * pointer. init() gives each test a new window with cleared settings. A test opens a clip, turns
 * the readout on with a key, sends a mouse move through Point() and usually compares the label
 * with the text that Expected() works out from the clip itself. The window must have settled at
 * its final size before a position is chosen, or the position would map to another pixel.
 */
#include "mainwindowharness.h"

#include "oglwidget.h"
#include "layout/pixelsamples.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

// The value under the pointer: off until I turns it on, remembered in the settings, the
// samples as stored and the colour shown of the pixel under the pointer, never over it.
class TMainWindowReadoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offUntilTurnedOnAndRemembered();
    void readsThePixelUnderThePointer_data();
    void readsThePixelUnderThePointer();
    void readsTheSamplesAsStoredInOtherLayouts_data();
    void readsTheSamplesAsStoredInOtherLayouts();
    void followsTheFrameAndLeavesWithThePointer();
    void readsRGBLayoutsAsRGB();

private:
    // True once the shared clip is open and the layout has caught up with the window's new size.
    bool Open();
    // Looks the label up through the current Window, so it stays right after a test replaces the
    // window. findChild gives null if there is no label of that name.
    QLabel *Readout() const { return Window->Screen->findChild<QLabel *>(QStringLiteral("PixelReadout")); }
    // A move of the pointer with no button down, delivered at once.
    void Point(QPoint Pos)
    {
        QMouseEvent Move(QEvent::MouseMove, Pos, Window->Screen->mapToGlobal(Pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Window->Screen, &Move);
    }
    // What the readout must say with the pointer at Pos (widget units) on frame n, the
    // clip's samples stored Scale times as large.
    QString Expected(QPoint Pos, int n, int Scale = 1) const;

    QTemporaryDir Dir;
    // Written once by initTestCase and then read by the tests. Its 2 frames allow one step, from
    // frame 0 to frame 1.
    TestClip Clip;
    std::unique_ptr<TestWindow> Window;
};

void TMainWindowReadoutTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // Both sides are odd, so 4:2:0 chroma, with one sample for two pixels each way, does not
    // divide evenly: a column and a row are left over.
    Clip = WriteClip(Dir.filePath("odd.yuv"), 175, 145, YUV420, 2);
}

void TMainWindowReadoutTest::init()
{
    // Cleared before the window is made, because a stored View/PixelReadout would start it with
    // the readout on.
    ClearStoredSettings();
    Window = std::make_unique<TestWindow>();
    QVERIFY(ShowAndWait(*Window));
}

void TMainWindowReadoutTest::cleanup()
{
    Window.reset();
}

bool TMainWindowReadoutTest::Open()
{
    return OpenAccepted(*Window, Clip.Path, 175, 145, YUV420, 25)
           && QTest::qWaitFor([this] { return Window->centralwidget->size() == Window->size(); });
}

QString TMainWindowReadoutTest::Expected(QPoint Pos, int n, int Scale) const
{
    const TOGLWidget *View = Window->Screen;
    // Mouse positions are in widget units, the shown axes in device pixels: at a ratio of 2,
    // widget x 10 is device pixel 20.
    const qreal Ratio = View->devicePixelRatioF();
    const int Rows = int(View->height() * Ratio);
    const int x = int(PixelAtScreen(int(Pos.x() * Ratio), View->ShownAxis(Qt::Horizontal)));
    // The vertical axis counts from the bottom: with 200 device rows at ratio 1, a pointer at y 0
    // is device row 199.
    const int Up = int(PixelAtScreen(Rows - 1 - int(Pos.y() * Ratio), View->ShownAxis(Qt::Vertical)));
    // Turns the count from the bottom into a row from the top: of 145 rows, Up 0 is y 144. The
    // planes and the readout use y, while the expected RGB begins with the bottom row and is
    // indexed by Up.
    const int y = Clip.H - 1 - Up;
    const QByteArray Planes = Clip.FramePlanes(n);
    const PixelSamples S = SamplesAt(MakeFrameLayout(Clip.W, Clip.H, Clip.Format),
                                     reinterpret_cast<const unsigned char *>(Planes.constData()), x, y);
    const QByteArray RGB = Clip.ExpectedRGB(n);
    const char *p = RGB.constData() + 3 * (Up * Clip.W + x);
    // Scale applies to the samples but not to the colour, which is the same at either depth. The
    // uchar casts keep bytes above 127 from printing as negative numbers where char is signed.
    return QStringLiteral("x %1  y %2  frame %3\nY %4  U %5  V %6\nR %7  G %8  B %9")
        .arg(x).arg(y).arg(n).arg(Scale * S.Y).arg(Scale * S.U).arg(Scale * S.V)
        .arg(uchar(p[0])).arg(uchar(p[1])).arg(uchar(p[2]));
}

void TMainWindowReadoutTest::offUntilTurnedOnAndRemembered()
{
    QVERIFY(Open());
    const QPoint Centre(Window->Screen->width() / 2, Window->Screen->height() / 2);
    Point(Centre);
    QVERIFY(!Readout()->isVisible());

    QTest::keyClick(Window.get(), Qt::Key_I);
    // The pointer has not moved since the key: the readout appears for the position sent before
    // it.
    QVERIFY(Readout()->isVisible());
    QCOMPARE(Readout()->text(), Expected(Centre, 0));
    QCOMPARE(StoredSettingsOnDisk().value("View/PixelReadout").toBool(), true);

    // The next run starts with it on.
    Window = std::make_unique<TestWindow>();
    // The new window was made before the assignment destroyed the old one, so the setting had to
    // be stored while the old window was still alive.
    QVERIFY(ShowAndWait(*Window));
    QVERIFY(Open());
    Point(Centre + QPoint(1, 0));
    QVERIFY(Readout()->isVisible());
    QCOMPARE(Readout()->text(), Expected(Centre + QPoint(1, 0), 0));

    QTest::keyClick(Window.get(), Qt::Key_I);
    QVERIFY(!Readout()->isVisible());
    QCOMPARE(StoredSettingsOnDisk().value("View/PixelReadout").toBool(), false);
}

void TMainWindowReadoutTest::readsThePixelUnderThePointer_data()
{
    QTest::addColumn<int>("zoomKeys");

    QTest::newRow("fitted") << 0;
    // The last column and rows of an odd 4:2:0 picture read neutral chroma.
    QTest::newRow("zoomed") << 3;
}

void TMainWindowReadoutTest::readsThePixelUnderThePointer()
{
    QFETCH(int, zoomKeys);
    QVERIFY(Open());
    for (int n = 0; n < zoomKeys; ++n)
        QTest::keyClick(Window.get(), Qt::Key_Plus);
    QTest::keyClick(Window.get(), Qt::Key_I);

    // Corners, edges and the middle of the view: the readout moves out of the pointer's way.
    const QSize View = Window->Screen->size();
    const QList<QPoint> Points{{5, 5}, {View.width() - 5, 8}, {6, View.height() - 4},
                               {View.width() - 2, View.height() - 2}, {View.width() / 2, View.height() / 2},
                               {40, 20}, {View.width() - 40, View.height() - 20}};
    for (const QPoint Pos : Points) {
        Point(Pos);
        if (!Readout()->isVisible())
            continue; // the background beside a fitted picture
        QCOMPARE(Readout()->text(), Expected(Pos, 0));
        QVERIFY2(!Readout()->geometry().contains(Pos),
                 qPrintable(QString("(%1, %2) under the readout").arg(Pos.x()).arg(Pos.y())));
    }
}

void TMainWindowReadoutTest::readsTheSamplesAsStoredInOtherLayouts_data()
{
    QTest::addColumn<int>("Layout");
    QTest::addColumn<int>("Scale");
    QTest::newRow("NV12") << int(NV12) << 1;
    // The harness stores each sample four times as large, which shows the same picture.
    QTest::newRow("10-bit") << int(YUV420P10) << 4;
}

void TMainWindowReadoutTest::readsTheSamplesAsStoredInOtherLayouts()
{
    QFETCH(int, Layout);
    QFETCH(int, Scale);
    const QString Path = Dir.filePath(QStringLiteral("layout%1.yuv").arg(Layout));
    // The same picture in another layout, so Expected() can go on working from the 4:2:0 clip: an
    // 8-bit sample of 100 is expected as 400 in the 10-bit row.
    WriteClipAs(Clip, Path, Layout);
    QVERIFY(OpenAccepted(*Window, Path, Clip.W, Clip.H, Layout, 25));
    QVERIFY(QTest::qWaitFor([this] { return Window->centralwidget->size() == Window->size(); }));
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(Window.get(), Qt::Key_Plus);
    QTest::keyClick(Window.get(), Qt::Key_I);
    const QSize View = Window->Screen->size();
    for (const QPoint Pos : {QPoint(View.width() / 2, View.height() / 2), QPoint(View.width() - 3, View.height() - 3)}) {
        Point(Pos);
        // Required at both points rather than skipped: after three zoom steps the picture has to
        // reach them.
        QVERIFY(Readout()->isVisible());
        QCOMPARE(Readout()->text(), Expected(Pos, 0, Scale));
    }
}

// An RGB layout's readout names its samples R, G and B, and they are the bytes shown.
void TMainWindowReadoutTest::readsRGBLayoutsAsRGB()
{
    const int W = Clip.W, H = Clip.H;
    QByteArray Pixels(3 * W * H, Qt::Uninitialized);
    // The pattern repeats after 251 bytes, which divides neither by 3 nor into the 525-byte row,
    // so a wrong offset or channel order is likely to show.
    for (int i = 0; i < Pixels.size(); ++i)
        Pixels[i] = char(i * 7 % 251);
    const QString Path = Dir.filePath(QStringLiteral("clip.bgr"));
    QVERIFY(WriteBytes(Path, Pixels));
    QVERIFY(OpenAccepted(*Window, Path, W, H, BGR24, 25));
    QVERIFY(QTest::qWaitFor([this] { return Window->centralwidget->size() == Window->size(); }));
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(Window.get(), Qt::Key_Plus);
    QTest::keyClick(Window.get(), Qt::Key_I);
    const QPoint Pos(Window->Screen->width() / 2, Window->Screen->height() / 2);
    Point(Pos);
    QVERIFY(Readout()->isVisible());
    const QStringList Lines = Readout()->text().split('\n');
    QCOMPARE(Lines.size(), 3);
    // The line reads x, number, y, number, frame, number, with two blanks between the pairs.
    // Dropping the empty parts puts x at index 1 and y at 3.
    const QStringList Where = Lines[0].split(' ', Qt::SkipEmptyParts);
    const int x = Where[1].toInt(), y = Where[3].toInt();
    const auto Byte = [&](int i) { return int(uchar(Pixels[3 * (y * W + x) + i])); };
    // The file stores blue, green, red, so R is byte 2. The first pixel holds 0, 7, 14 and would
    // read R 14, G 7, B 0.
    const QString Values = QStringLiteral("R %1  G %2  B %3").arg(Byte(2)).arg(Byte(1)).arg(Byte(0));
    QCOMPARE(Lines[1], Values);
    QCOMPARE(Lines[2], Values);
}

void TMainWindowReadoutTest::followsTheFrameAndLeavesWithThePointer()
{
    QVERIFY(Open());
    QTest::keyClick(Window.get(), Qt::Key_I);
    const QPoint Pos(Window->Screen->width() / 3, Window->Screen->height() / 3);
    Point(Pos);
    QCOMPARE(Readout()->text(), Expected(Pos, 0));
    QTest::keyClick(Window.get(), Qt::Key_Right);
    // The frame changed without a mouse move, and the text must follow for the same position.
    QCOMPARE(Readout()->text(), Expected(Pos, 1));

    // Sent directly to the view, so the result does not depend on where the real pointer is.
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Window->Screen, &Leave);
    QVERIFY(!Readout()->isVisible());
}

QTEST_MAIN(TMainWindowReadoutTest)
#include "tst_mainwindow_readout.moc"
