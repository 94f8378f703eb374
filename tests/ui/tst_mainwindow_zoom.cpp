/*
 * Presses the zoom keys and the "Actual size" box and compares where the view says the picture
 * lies with what it has drawn. A new window is opened on a 352x288 clip for each test and data
 * row, and the layout must settle first because the fitted zoom depends on the view's size. The
 * main tool is a pair of colours at the view's centre: one read from the framebuffer, the other
 * looked up in the frame through the reported placement. When they agree, drawing and placement
 * match.
 */
#include "mainwindowharness.h"

#include "oglwidget.h"
#include "pixelgrid.h"
#include "viewplacement.h"
#include "viewzoom.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The zoom keys and the "Actual size" box in the window: the keys zoom about the view's
// centre, 0 fits and 1 shows actual size, and the box reads checked exactly at 1:1.
class TMainWindowZoomTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysZoomAboutTheCentre_data();
    void keysZoomAboutTheCentre();
    void actualSizeReadsCheckedExactlyAtOneToOne();
    void zeroFitsAndOneShowsActualSize();
    void planeSwitchKeepsTheZoom();
    void valuesAreWrittenInTheirPixelsFrom48();

private:
    // The horizontal axis stands for both here. The test of plane switching compares the vertical
    // axis too.
    float Zoom() const { return Window->Screen->ShownAxis(Qt::Horizontal).Zoom; }
    // The colour of the framebuffer pixel at the view's centre, where the keys zoom about.
    QRgb AtCentre() const;
    // The colour the view's placement says the framebuffer pixel at the centre shows.
    QRgb NamedAtCentre() const;

    QTemporaryDir Dir;
    TestClip Clip;
    // Made in init() and released in cleanup(), so it is set throughout each test body.
    std::unique_ptr<TestWindow> Window;
};

void TMainWindowZoomTest::initTestCase()
{
    QVERIFY(Dir.isValid());
    // The second frame is there for the step to the right in the plane test.
    Clip = WriteClip(Dir.filePath("cif.yuv"), 352, 288, YUV420, 2);
}

void TMainWindowZoomTest::init()
{
    ClearStoredSettings();
    Window = std::make_unique<TestWindow>();
    QVERIFY(ShowAndWait(*Window));
    QVERIFY(OpenAccepted(*Window, Clip.Path, 352, 288, YUV420, 25));
    // Until the view has its final size, the fitted zoom could still change under a test.
    QTRY_COMPARE(Window->centralwidget->size(), Window->size());
}

void TMainWindowZoomTest::cleanup()
{
    // Runs after failed tests as well, so a window never stays open beside the next test's.
    Window.reset();
}

QRgb TMainWindowZoomTest::AtCentre() const
{
    const QImage Shown = Window->Screen->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    // The placement counts rows from the bottom and QImage from the top. At a height of 400 the
    // centre is row 200 from the bottom, which is row 199 of the image.
    return Shown.pixel(Shown.width() / 2, Shown.height() - 1 - Shown.height() / 2);
}

QRgb TMainWindowZoomTest::NamedAtCentre() const
{
    // Grabbed for its size, which is in framebuffer pixels like the placement, and not in the
    // widget's own units.
    const QImage Shown = Window->Screen->grabFramebuffer();
    const long long x = PixelAtScreen(Shown.width() / 2, Window->Screen->ShownAxis(Qt::Horizontal));
    const long long y = PixelAtScreen(Shown.height() / 2, Window->Screen->ShownAxis(Qt::Vertical));
    const QByteArray RGB = FrameOnScreen(*Window);
    // The frame starts with its bottom row and y counts from the bottom too, so no flip is needed.
    // The centre has to lie on the picture, or x and y would point outside the buffer.
    const char *p = RGB.constData() + 3 * (y * Window->Screen->GetPicWidth() + x);
    return qRgb(uchar(p[0]), uchar(p[1]), uchar(p[2]));
}

void TMainWindowZoomTest::keysZoomAboutTheCentre_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("times");
    QTest::addColumn<float>("zoom");

    // The view is fitted at about 1.3 in the default window.
    QTest::newRow("+ twice") << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << 2 << 4.0f;
    QTest::newRow("= , the key of +") << int(Qt::Key_Equal) << int(Qt::NoModifier) << 1 << 2.0f;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << 3 << 8.0f;
    QTest::newRow("-") << int(Qt::Key_Minus) << int(Qt::NoModifier) << 2 << 0.5f;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << 1 << 1.0f;
    QTest::newRow("Ctrl + fine") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << 4 << -1.0f;
}

void TMainWindowZoomTest::keysZoomAboutTheCentre()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, times);
    QFETCH(float, zoom);

    const float Fitted = Zoom();
    // The numbers in the rows hold only if the fit lies between 1 and 2, so a differently sized
    // window is reported here first.
    QVERIFY(Fitted > 1.0f && Fitted < 2.0f);
    const QRgb Centre = AtCentre();
    for (int n = 0; n < times; ++n) {
        // The centre is checked after each press, not just at the end, so a drift that a later
        // step undoes is noticed too.
        QTest::keyClick(Window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(NamedAtCentre(), Centre);
        // From 8 the grid may pass through the centre.
        if (Zoom() < GridZoom)
            QCOMPARE(AtCentre(), Centre);
    }
    // The fine steps are counted from the fitted zoom with the view's own level functions.
    const float Expected = zoom > 0 ? zoom : ZoomOfLevel(ZoomLevelAfter(Fitted, times, FineZoomStride));
    QCOMPARE(Zoom(), Expected);
}

void TMainWindowZoomTest::actualSizeReadsCheckedExactlyAtOneToOne()
{
    // The box is about to follow the zoom without emitting stateChanged, so the spy has to stay
    // empty until the box is clicked by hand.
    QSignalSpy Toggled(Window->ActualSizeCheckBox, &QCheckBox::stateChanged);
    const QSize Before = Window->size();

    // Fitted at 1.3: one step out is 1:1.
    QTest::keyClick(Window.get(), Qt::Key_Minus);
    QCOMPARE(Zoom(), 1.0f);
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    // One fine step out and one back have to land on exactly 1, because the box compares with 1:1
    // and not with something near it.
    QTest::keyClick(Window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(!Window->ActualSizeCheckBox->isChecked());
    QTest::keyClick(Window.get(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    // The box only follows: the window kept its size and the zoom its place.
    QCOMPARE(Toggled.count(), 0);
    // Gives a posted resize time to arrive before the size is compared.
    QTest::qWait(50);
    QCOMPARE(Window->size(), Before);
    QCOMPARE(AtCentre(), NamedAtCentre());

    // Unchecked by hand it fits, as it always has.
    QTest::mouseClick(Window->ActualSizeCheckBox, Qt::LeftButton);
    QVERIFY(!Window->ActualSizeCheckBox->isChecked());
    // The widget's size times the pixel ratio gives framebuffer pixels, the unit of the placement:
    // 400 wide at a ratio of 2 is 800.
    const QSize View = Window->Screen->size() * Window->Screen->devicePixelRatioF();
    const ViewPlacement Fit = FitPlacement(View.width(), View.height(), 352, 288);
    QCOMPARE(Window->Screen->ShownAxis(Qt::Horizontal).Start, Fit.X);
    QCOMPARE(Zoom(), Fit.Zoom);

    // Checked by hand while zoomed elsewhere, it shows actual size with the pan reset.
    QTest::keyClick(Window.get(), Qt::Key_Plus);
    // The step before went from the fit to 2, so the box was clear and this click checks it.
    QTest::mouseClick(Window->ActualSizeCheckBox, Qt::LeftButton);
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    QTRY_COMPARE(ActualSizeMismatches(*Window, FrameOnScreen(*Window), 352, 288), 0);
}

void TMainWindowZoomTest::zeroFitsAndOneShowsActualSize()
{
    // Works out the fit from the view's present size on each call, so it stays valid if showing
    // actual size has resized the window. The offset must be 0 as well, which means no remainder
    // of panning is left.
    const auto Fitted = [this] {
        const QSize View = Window->Screen->size() * Window->Screen->devicePixelRatioF();
        const ViewPlacement Fit = FitPlacement(View.width(), View.height(), 352, 288);
        const AxisPlacement Across = Window->Screen->ShownAxis(Qt::Horizontal);
        return Across.Start == Fit.X && Across.Zoom == Fit.Zoom && Across.Offset == 0;
    };
    // Zooms away first, since 0 would have nothing to do in a view that is still fitted.
    QTest::keyClick(Window.get(), Qt::Key_Plus);
    QTest::keyClick(Window.get(), Qt::Key_0);
    QVERIFY(Fitted());
    QVERIFY(!Window->ActualSizeCheckBox->isChecked());

    QTest::keyClick(Window.get(), Qt::Key_1);
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    QTRY_COMPARE(ActualSizeMismatches(*Window, FrameOnScreen(*Window), 352, 288), 0);
    QTest::keyClick(Window.get(), Qt::Key_0);
    QVERIFY(!Window->ActualSizeCheckBox->isChecked());
    QVERIFY(Fitted());

    // At 1:1 by zooming the box already reads checked: 1 still gives actual size's
    // placement, and 0 still fits.
    QTest::keyClick(Window.get(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(Window.get(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(Window.get(), Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(Window.get(), Qt::Key_Minus, Qt::KeypadModifier);
    // From a fit between 1 and 2 the four presses give 2, 4, 2 and 1.
    QCOMPARE(Zoom(), 1.0f);
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    QTest::keyClick(Window.get(), Qt::Key_1);
    QTRY_COMPARE(ActualSizeMismatches(*Window, FrameOnScreen(*Window), 352, 288), 0);
    QTest::keyClick(Window.get(), Qt::Key_Minus);
    QTest::keyClick(Window.get(), Qt::Key_Plus);
    QVERIFY(Window->ActualSizeCheckBox->isChecked());
    QTest::keyClick(Window.get(), Qt::Key_0);
    QVERIFY(!Window->ActualSizeCheckBox->isChecked());
    QVERIFY(Fitted());
}

void TMainWindowZoomTest::planeSwitchKeepsTheZoom()
{
    QTest::keyClick(Window.get(), Qt::Key_Plus);
    QTest::keyClick(Window.get(), Qt::Key_Plus);
    // Taken at zoom 4, so falling back to the fit on a new picture would change both axes.
    const AxisPlacement Across = Window->Screen->ShownAxis(Qt::Horizontal);
    const AxisPlacement Up = Window->Screen->ShownAxis(Qt::Vertical);

    QTest::keyClick(Window.get(), Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(0, PlaneMask{false, true, false}));
    QCOMPARE(Window->Screen->ShownAxis(Qt::Horizontal), Across);
    QCOMPARE(Window->Screen->ShownAxis(Qt::Vertical), Up);
    // The placement is known at once but the new picture may be drawn later, so the colour is
    // waited for.
    QTRY_COMPARE(AtCentre(), NamedAtCentre());

    // A new frame must keep the chosen plane as well as the zoom.
    QTest::keyClick(Window.get(), Qt::Key_Right);
    QCOMPARE(FrameOnScreen(*Window), Clip.ExpectedRGB(1, PlaneMask{false, true, false}));
    QCOMPARE(Window->Screen->ShownAxis(Qt::Horizontal), Across);
    QTRY_COMPARE(AtCentre(), NamedAtCentre());
}

void TMainWindowZoomTest::valuesAreWrittenInTheirPixelsFrom48()
{
    // The colours in the cell of the pixel at the centre, inside its grid lines.
    const auto CellColours = [this] {
        const QImage Shown = Window->Screen->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const int Cx = Shown.width() / 2, Cy = Shown.height() / 2;
        const AxisPlacement Across = Window->Screen->ShownAxis(Qt::Horizontal);
        const AxisPlacement Up = Window->Screen->ShownAxis(Qt::Vertical);
        QMap<QRgb, int> Colours;
        // Goes over the whole framebuffer and counts colours where both axes name the same picture
        // pixel as the centre. At zoom 32 that is a square of about 32 by 32, less its grid lines.
        // Here y counts from the bottom, so the image row is flipped.
        for (int y = 0; y < Shown.height(); ++y)
            for (int x = 0; x < Shown.width(); ++x)
                if (PixelAtScreen(x, Across) == PixelAtScreen(Cx, Across) && PixelAtScreen(y, Up) == PixelAtScreen(Cy, Up)
                    && Shown.pixel(x, Shown.height() - 1 - y) != qRgb(GridGrey, GridGrey, GridGrey))
                    ++Colours[Shown.pixel(x, Shown.height() - 1 - y)];
        return Colours;
    };
    // From the fitted 1.3: 2, 4, 8, 16, 32.
    for (int n = 0; n < 5; ++n)
        QTest::keyClick(Window.get(), Qt::Key_Plus);
    QCOMPARE(Zoom(), 32.0f);
    // Below 48 a cell shows nothing but its pixel's own colour.
    QCOMPARE(CellColours().keys(), QList<QRgb>{NamedAtCentre()});

    // 38, 45, 54.
    for (int n = 0; n < 3; ++n)
        QTest::keyClick(Window.get(), Qt::Key_Plus, Qt::ControlModifier);
    // Each fine step multiplies the zoom by the fourth root of 2, so level 23 is 2^(23/4), about
    // 53.8 and past the 48 where the values appear.
    QCOMPARE(Zoom(), ZoomOfLevel(23));
    const QRgb Pixel = NamedAtCentre();
    // Black text on light pixels and white on dark ones, divided at a grey of 128.
    const QRgb Text = qGray(Pixel) >= 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const QMap<QRgb, int> Colours = CellColours();
    // Exactly the pixel's colour and the text's: blended edges around the digits would add more.
    QCOMPARE(Colours.size(), 2);
    QVERIFY(Colours.contains(Pixel));
    // More than 40 pixels in the text colour rule out a few stray dots. On failure the count is
    // printed.
    QVERIFY2(Colours.value(Text) > 40, qPrintable(QString::number(Colours.value(Text))));
}

QTEST_MAIN(TMainWindowZoomTest)
#include "tst_mainwindow_zoom.moc"
