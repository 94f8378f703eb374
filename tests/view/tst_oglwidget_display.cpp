/*
 * Checks where the view puts the logo and pictures, in fit mode and at actual size, against images
 * or rectangles worked out in the test. The picture cases show a view of known size, open a
 * pattern picture and then grab the framebuffer; the comparing helpers return a text, and an empty
 * one means a match. GL places things from the bottom-left corner while QImage counts rows from
 * the top, so expected positions are flipped. The cursor and size-limit cases only ask an unshown
 * widget for its state.
 */
#include <QPainter>
#include <QtTest>

#include "viewtestsupport.h"

// The view on a real X server: what it shows is read back from its framebuffer.
class TestOGLWidgetDisplay : public QObject
{
    Q_OBJECT

private slots:
    void logoCentredBeforeFirstFrame_data();
    void logoCentredBeforeFirstFrame();
    void fitModeScalesAndCentres_data();
    void fitModeScalesAndCentres();
    void fitModePictureIsUpright();
    void actualSizePlacement_data();
    void actualSizePlacement();
    void framesAreCopiedAndReplaced();
    void cursorFollowsMode();
    void onlySizesTheBuffersHoldAreTaken_data();
    void onlySizesTheBuffersHoldAreTaken();
};

void TestOGLWidgetDisplay::logoCentredBeforeFirstFrame_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<bool>("logoShown");

    QTest::newRow("800x600") << QSize(800, 600) << true;
    QTest::newRow("odd size, extra pixel at the top") << QSize(801, 601) << true;
    // Two pixels short of the logo both ways: the view must draw none of it, not a cropped part.
    QTest::newRow("too small: black only") << QSize(470, 149) << false;
}

void TestOGLWidgetDisplay::logoCentredBeforeFirstFrame()
{
    QFETCH(QSize, viewSize);
    QFETCH(bool, logoShown);

    const QImage logo(":/Img/ostrel.bmp");
    if (logo.isNull())
        QSKIP("the logo resource is not built in");
    // The placement below uses 472 and 151 as literals, so a logo of another size has to fail here
    // first.
    QCOMPARE(logo.size(), QSize(472, 151));

    const auto view = ShowView(viewSize);
    QVERIFY(view);

    // GL draws the decoded rows bottom up, so the screen shows them mirrored vertically.
    QImage expected(viewSize, QImage::Format_RGB32);
    expected.fill(Qt::black);
    if (logoShown) {
        // Integer division leaves an odd pixel above or to the right: in 800 x 600 the logo starts
        // 164 from the left and (600 - 151) / 2 = 224 from the bottom, so its top row is 600 - 224
        // - 151 = 225.
        const QPoint glCorner((viewSize.width() - 472) / 2, (viewSize.height() - 151) / 2);
        const QPoint topLeft(glCorner.x(), viewSize.height() - glCorner.y() - 151);
        QPainter(&expected).drawImage(topLeft, logo.convertToFormat(QImage::Format_RGB32).mirrored(false, true));
    }
    const QString mismatch = FirstMismatch(Grab(view.get()), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Actual size changes nothing on screen while the logo is up.
    view->SetActualSize(Qt::Checked);
    QCOMPARE(Grab(view.get()), expected);
}

void TestOGLWidgetDisplay::fitModeScalesAndCentres_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("lastState");
    QTest::addColumn<QRect>("picture");  // on screen, top-left origin

    // 352 x 288 at 2.0833333 from (33, 0): 733.33 columns, stripes left and right.
    QTest::newRow("CIF enlarged") << 352 << 288 << int(Qt::Unchecked) << QRect(33, 0, 733, 600);
    // 1920 x 1080 at 0.41666666 from (0, 75): 450 rows, stripes above and below.
    QTest::newRow("full HD reduced") << 1920 << 1080 << int(Qt::Unchecked) << QRect(0, 75, 800, 450);
    QTest::newRow("partially checked is fit") << 352 << 288 << int(Qt::PartiallyChecked) << QRect(33, 0, 733, 600);
}

void TestOGLWidgetDisplay::fitModeScalesAndCentres()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, lastState);
    QFETCH(QRect, picture);

    const auto view = ShowView(QSize(800, 600));
    QVERIFY(view);
    // Entering actual size first makes lastState a real change of mode, so leaving actual size is
    // covered too.
    view->SetActualSize(Qt::Checked);
    view->SetActualSize(lastState);
    QVERIFY(OpenPicture(view.get(), QSize(800, 600), w, h, PatternFrame(w, h)));

    const QString wrong = PictureOnlyInside(Grab(view.get()), picture);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TestOGLWidgetDisplay::fitModePictureIsUpright()
{
    const auto view = ShowView(QSize(800, 600));
    QVERIFY(view);
    QVERIFY(OpenPicture(view.get(), QSize(800, 600), 352, 288, PatternFrame(352, 288)));

    // Enlarged, every picture pixel covers at least two screen pixels, so the corners are exact.
    const QImage screen = Grab(view.get());
    // The picture fills columns 33 to 33 + 733 - 1 = 765 and all 600 rows. Row 0 of the frame
    // belongs at the bottom, so the screen's top row shows row 287; a picture shown upside down
    // would swap the first two colours with the last two.
    QCOMPARE(screen.pixel(33, 0), PatternColour(0, 287));
    QCOMPARE(screen.pixel(765, 0), PatternColour(351, 287));
    QCOMPARE(screen.pixel(33, 599), PatternColour(0, 0));
    QCOMPARE(screen.pixel(765, 599), PatternColour(351, 0));
}

void TestOGLWidgetDisplay::actualSizePlacement_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // The picture's corner, counted from the view's bottom-left. 351 x 287 gives (800 - 351) / 2 =
    // 224 and (600 - 287) / 2 = 156, which leaves 225 columns at the right and 157 rows above.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");

    // An odd width also checks that rows of any length are read tightly packed.
    QTest::newRow("smaller: centred, odd pixel right and top") << 351 << 287 << 224 << 156;
    QTest::newRow("larger: bottom-left part") << 1920 << 1080 << 0 << 0;
    // Centring needs both sides to fit. 500 rows fit in 600, but 1921 columns do not fit in 800,
    // so the picture sits on the bottom edge with 100 empty rows above.
    QTest::newRow("wider but lower: bottom-left, not centred") << 1921 << 500 << 0 << 0;
}

void TestOGLWidgetDisplay::actualSizePlacement()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, x);
    QFETCH(int, y);

    const auto view = ShowView(QSize(800, 600));
    QVERIFY(view);
    view->SetActualSize(Qt::Checked);
    const QByteArray frame = PatternFrame(w, h);
    QVERIFY(OpenPicture(view.get(), QSize(800, 600), w, h, frame));

    const QString mismatch = FirstMismatch(Grab(view.get()), ExpectedActualSize(QSize(800, 600), frame, w, h, x, y, 0, 0));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOGLWidgetDisplay::framesAreCopiedAndReplaced()
{
    const int w = 351, h = 287;
    const auto view = ShowView(QSize(800, 600));
    QVERIFY(view);
    view->SetActualSize(Qt::Checked);

    const QByteArray first = PatternFrame(w, h);
    QByteArray delivered = first;
    QVERIFY(OpenPicture(view.get(), QSize(800, 600), w, h, delivered));
    // The sender reuses its buffer: what the view shows and saves must not change with it.
    delivered.fill('\0');
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(view->GetFrameBuf()), first.size()), first);
    QString mismatch = FirstMismatch(Grab(view.get()), ExpectedActualSize(QSize(800, 600), first, w, h, 224, 156, 0, 0));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // XOR with a non-zero constant changes every byte, so a pixel left over from the first frame
    // cannot match.
    QByteArray second = first;
    for (char &c : second)
        c = char(c ^ 0x5A);
    view->DrawFrame(reinterpret_cast<unsigned char *>(second.data()));
    const QImage expected = ExpectedActualSize(QSize(800, 600), second, w, h, 224, 156, 0, 0);
    mismatch = FirstMismatch(Grab(view.get()), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Later repaints keep showing the last frame.
    QVERIFY(ResizeView(view.get(), QSize(799, 599)));
    // No DrawFrame runs between the two resizes, so the picture has to come from what the view
    // kept.
    QVERIFY(ResizeView(view.get(), QSize(800, 600)));
    mismatch = FirstMismatch(Grab(view.get()), expected);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestOGLWidgetDisplay::cursorFollowsMode()
{
    TOGLWidget view(nullptr);
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
    view.SetActualSize(Qt::Checked);
    QCOMPARE(view.cursor().shape(), Qt::OpenHandCursor);
    view.SetActualSize(Qt::PartiallyChecked);
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
    // PartiallyChecked has already restored the arrow, so actual size is entered again to make
    // Unchecked a change of its own.
    view.SetActualSize(Qt::Checked);
    view.SetActualSize(Qt::Unchecked);
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);
}

void TestOGLWidgetDisplay::onlySizesTheBuffersHoldAreTaken_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("taken");

    QTest::newRow("the largest picture") << 16384 << 16384 << true;
    // 16385 x 1 has far fewer pixels than the largest picture, so each side has to be checked and
    // not only the area.
    QTest::newRow("one column too many") << 16385 << 1 << false;
    QTest::newRow("one row too many") << 1 << 16385 << false;
    QTest::newRow("zero width") << 0 << 288 << false;
    QTest::newRow("zero height") << 352 << 0 << false;
    QTest::newRow("negative width") << -352 << 288 << false;
    // 65536 x 65536 is 2^32, so an area check in 32-bit arithmetic would see 0 and let it through.
    QTest::newRow("product wraps to 0 in 32 bits") << 65536 << 65536 << false;
}

void TestOGLWidgetDisplay::onlySizesTheBuffersHoldAreTaken()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, taken);

    TOGLWidget view(nullptr);
    // A good size goes in first, so a refusal shows as both values staying at 352 x 288, even when
    // one refused side was valid, as the 1 in 16385 x 1.
    view.SetPicParams(352, 288);
    view.SetPicParams(w, h);
    QCOMPARE(view.GetPicWidth(), taken ? w : 352);
    QCOMPARE(view.GetPicHeight(), taken ? h : 288);
}

QTEST_MAIN(TestOGLWidgetDisplay)
#include "tst_oglwidget_display.moc"
