/*
 * Runs fit, pan, zoom and pointer checks on widgets of 400 x 300 whose framebuffer is 800 x 600.
 * Mouse and wheel positions go in as widget units, while grabs, placements and expected images are
 * in device pixels, so a view that mixes the two fails. The scale is set in main before Qt starts,
 * and initTestCase stops the run if it did not take effect, since the expected numbers hold for a
 * ratio of 2 only.
 */
#include <QtTest>
#include <QMouseEvent>

#include "viewtestsupport.h"

// At a device pixel ratio of 2 the widget's size is half its framebuffer's: placement,
// cropping and panning must all work in framebuffer pixels.
class TestOGLWidgetHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitModeFillsTheFramebuffer();
    void actualSizePansByFramebufferPixels();
    void zoomIsAboutTheDevicePixelUnderThePointer();
    void pointerReportsThePixelUnderItsDevicePixel();
};

void TestOGLWidgetHighDpi::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestOGLWidgetHighDpi::fitModeFillsTheFramebuffer()
{
    const auto view = ShowView(QSize(400, 300));
    QVERIFY(view);
    QVERIFY(OpenPicture(view.get(), QSize(400, 300), 352, 288, PatternFrame(352, 288)));

    const QImage screen = Grab(view.get());
    QCOMPARE(screen.size(), QSize(800, 600));
    const QString wrong = PictureOnlyInside(screen, QRect(33, 0, 733, 600));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestOGLWidgetHighDpi::actualSizePansByFramebufferPixels()
{
    const int w = 1920, h = 1080;
    const QByteArray frame = PatternFrame(w, h);
    const auto view = ShowView(QSize(400, 300));
    QVERIFY(view);
    view->SetActualSize(Qt::Checked);
    QVERIFY(OpenPicture(view.get(), QSize(400, 300), w, h, frame));

    // Ten pointer pixels are twenty picture pixels: the picture stays under the pointer.
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(350, 50));
    QTest::mouseMove(view.get(), QPoint(340, 60));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(340, 60));

    // The pointer went 10 left and 10 down, so the part shown starts 20 columns further right and
    // 20 rows further up, counted from the picture's bottom-left corner.
    const QString mismatch = FirstMismatch(Grab(view.get()), ExpectedActualSize(QSize(800, 600), frame, w, h, 0, 0, 20, 20));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOGLWidgetHighDpi::zoomIsAboutTheDevicePixelUnderThePointer()
{
    const int w = 352, h = 288;
    const QByteArray frame = PatternFrame(w, h);
    const auto view = ShowView(QSize(400, 300));
    QVERIFY(view);
    QVERIFY(OpenPicture(view.get(), QSize(400, 300), w, h, frame));

    // The pointer at (150, 111) in widget units is on device pixel (300, 222).
    const QRgb under = Grab(view.get()).pixel(300, 222);
    for (int notch : {1, 1, 1, -1, -1, -1, -1, -1}) {
        Wheel(view.get(), QPoint(150, 111), 120 * notch);
        QCOMPARE(NamedColourAt(view.get(), QPoint(300, 222)), under);
        const QString mismatch = ShowsWhereItSays(view.get(), frame);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A drag of 10 widget units pans by 20 device pixels.
    const AxisPlacement before = view->ShownAxis(Qt::Horizontal);
    Wheel(view.get(), QPoint(150, 111), 120 * 3);
    const QImage zoomed = Grab(view.get());
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::mouseMove(view.get(), QPoint(190, 150));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(190, 150));
    // The picture moves left with the pointer, so device column 300 now shows what column 320
    // showed before.
    QCOMPARE(Grab(view.get()).pixel(300, 222), zoomed.pixel(320, 222));
    QVERIFY(before.Zoom != view->ShownAxis(Qt::Horizontal).Zoom);
}

void TestOGLWidgetHighDpi::pointerReportsThePixelUnderItsDevicePixel()
{
    const int w = 352, h = 288;
    const auto view = ShowView(QSize(400, 300));
    QVERIFY(view);
    QVERIFY(OpenPicture(view.get(), QSize(400, 300), w, h, PatternFrame(w, h)));
    Wheel(view.get(), QPoint(150, 111), 120 * 3);
    QSignalSpy reports(view.get(), &TOGLWidget::PointerOver);

    // Half a widget unit is one device pixel: (150.5, 111.5) is device pixel (301, 223).
    for (const QPointF pos : {QPointF(150, 111), QPointF(150.5, 111.5), QPointF(3, 297)}) {
        // QTest::mouseMove takes whole widget units, so an event built by hand is needed to reach
        // odd device pixels.
        QMouseEvent move(QEvent::MouseMove, pos, view->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        const QPoint device(int(pos.x() * 2), int(pos.y() * 2));
        const long long x = PixelAtScreen(device.x(), view->ShownAxis(Qt::Horizontal));
        // The vertical placement counts up from the bottom row: for (3, 297), device row 594 is
        // 599 - 594 = 5 rows up. The report counts picture rows from the top, hence h - 1 - up.
        const long long up = PixelAtScreen(599 - device.y(), view->ShownAxis(Qt::Vertical));
        QCOMPARE(reports.last().at(0).toPoint(), QPoint(int(x), h - 1 - int(up)));
        // The widget position comes back rounded: (150.5, 111.5) is reported as (151, 112).
        QCOMPARE(reports.last().at(1).toPoint(), pos.toPoint());
    }
}

int main(int argc, char **argv)
{
    // Qt reads this variable while QApplication starts, so it must be set first; QTEST_MAIN leaves
    // no room for that.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestOGLWidgetHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_oglwidget_highdpi.moc"
