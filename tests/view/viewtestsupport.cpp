/*
 * Drives a real TOGLWidget and builds, in plain loops, the image it ought to show. A PatternFrame
 * goes to a view from ShowView through OpenPicture; Grab then reads the screen, one of the
 * Expected functions paints the same picture in software, and FirstMismatch compares the two.
 * Frames and GL positions count rows from the bottom while QImage counts from the top, so rows are
 * flipped wherever the two meet. Failures come back as text, null or false, for the caller to
 * check.
 */
#include "viewtestsupport.h"

#include "pixelgrid.h"

#include <QtTest>
#include <QApplication>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

// The low bytes of x and y go to red and green, their high bits to blue under a fixed 0x80. At
// (1919, 1079) that is 127, 55 and 0x80 | 7 | 0x40 = 0xC7. Colours stay distinct for x below 4096
// and y below 2048.
QRgb PatternColour(int x, int y)
{
    return qRgb(x & 0xFF, y & 0xFF, 0x80 | (x >> 8) | ((y >> 8) << 4));
}

QByteArray PatternFrame(int W, int H)
{
    // The product is taken in qsizetype so that a large frame cannot overflow int. The loops write
    // every byte, with no padding between rows, so the buffer needs no initial fill.
    QByteArray frame(qsizetype(W) * H * 3, Qt::Uninitialized);
    char *p = frame.data();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb c = PatternColour(x, y);
            *p++ = char(qRed(c));
            *p++ = char(qGreen(c));
            *p++ = char(qBlue(c));
        }
    return frame;
}

std::unique_ptr<TOGLWidget> ShowView(QSize Size)
{
    auto view = std::make_unique<TOGLWidget>(nullptr);
    // One pixel short, so that the resize to Size below is a real change.
    view->resize(Size - QSize(1, 1));
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    Grab(view.get());
    if (!ResizeView(view.get(), Size))
        return nullptr;
    return view;
}

bool ResizeView(TOGLWidget *View, QSize Size)
{
    View->resize(Size);
    return QTest::qWaitFor([&] { return View->size() == Size; });
}

bool OpenPicture(TOGLWidget *View, QSize Size, int W, int H, const QByteArray &Frame)
{
    View->SetPicParams(W, H);
    // Two resizes, so that the view sees a change even if it already has Size.
    if (!ResizeView(View, Size - QSize(1, 1)) || !ResizeView(View, Size))
        return false;
    Grab(View);  // the logo's paint after the resize, as Qt does it
    View->DrawFrame(reinterpret_cast<unsigned char *>(const_cast<char *>(Frame.constData())));
    return true;
}

QImage Grab(TOGLWidget *View)
{
    // RGB32 reads back with full alpha, so comparisons with the expected images depend on colour
    // alone.
    return View->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

QImage ExpectedActualSize(QSize Screen, const QByteArray &Frame, int W, int H, int X, int Y,
                          int OffsetX, int OffsetY)
{
    QImage image(Screen, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Less may be shown than the frame holds, but W stays the row stride below. OffsetX + cols may
    // not pass W, nor OffsetY + rows pass H.
    const int cols = std::min(W, Screen.width());
    const int rows = std::min(H, Screen.height());
    const auto *frame = reinterpret_cast<const unsigned char *>(Frame.constData());
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < cols; ++k) {
            const unsigned char *p = frame + (qsizetype(OffsetY + i) * W + OffsetX + k) * 3;
            image.setPixel(X + k, Screen.height() - 1 - (Y + i), qRgb(p[0], p[1], p[2]));
        }
    return image;
}

namespace {

// For each picture pixel along one axis, the first screen pixel whose centre lies in its
// zoomed cell; entry n + 1 ends pixel n's run. Worked from the picture side, so it does
// not share the view's own screen-to-picture arithmetic.
std::vector<int> CellStarts(const AxisPlacement &Axis)
{
    std::vector<int> Starts(Axis.PictureLength + 1);
    // Screen pixel x has its centre at x + 0.5, hence the ceiling after subtracting a half. With
    // Start 75 and Zoom 0.41666666 the first entries are 75, 75, 76, 76: pixel 0 has an empty run
    // and pixel 1 lights column 75.
    for (int n = 0; n <= Axis.PictureLength; ++n)
        Starts[n] = int(std::ceil(Axis.Start + double(Axis.Zoom) * (n - Axis.Offset) - 0.5));
    return Starts;
}

} // namespace

QImage ExpectedZoomed(QSize Screen, const QByteArray &Frame, int W, int H, int X, int Y, float Zoom)
{
    return ExpectedPlaced(Screen, Frame, AxisPlacement{X, Zoom, W, 0, W}, AxisPlacement{Y, Zoom, H, 0, H}, false);
}

QImage ExpectedPlaced(QSize Screen, const QByteArray &Frame, const AxisPlacement &Across, const AxisPlacement &Up,
                      bool Grid)
{
    QImage image(Screen, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int W = Across.PictureLength, H = Up.PictureLength;
    const std::vector<int> columns = CellStarts(Across);
    const std::vector<int> rows = CellStarts(Up);
    const auto *frame = reinterpret_cast<const unsigned char *>(Frame.constData());
    for (int m = 0; m < H; ++m)
        for (int y = std::max(rows[m], 0); y < std::min(rows[m + 1], Screen.height()); ++y)
            for (int n = 0; n < W; ++n)
                for (int x = std::max(columns[n], 0); x < std::min(columns[n + 1], Screen.width()); ++x) {
                    const unsigned char *p = frame + (qsizetype(m) * W + n) * 3;
                    image.setPixel(x, Screen.height() - 1 - y, qRgb(p[0], p[1], p[2]));
                }
    if (!Grid)
        return image;
    // A line on each boundary between two pixels that lies inside the screen, across the
    // picture's part of it.
    const int left = std::max(columns[0], 0), right = std::min(columns[W], Screen.width());
    const int bottom = std::max(rows[0], 0), top = std::min(rows[H], Screen.height());
    const QRgb grey = qRgb(GridGrey, GridGrey, GridGrey);
    // The strict comparison with left drops the line of the first pixel on screen, even when the
    // screen's edge cuts that pixel.
    for (int n = 1; n < W; ++n)
        if (columns[n] > left && columns[n] < right)
            for (int y = bottom; y < top; ++y)
                image.setPixel(columns[n], Screen.height() - 1 - y, grey);
    for (int m = 1; m < H; ++m)
        if (rows[m] > bottom && rows[m] < top)
            for (int x = left; x < right; ++x)
                image.setPixel(x, Screen.height() - 1 - rows[m], grey);
    return image;
}

QString ShowsWhereItSays(TOGLWidget *View, const QByteArray &Frame)
{
    const QImage screen = Grab(View);
    const AxisPlacement across = View->ShownAxis(Qt::Horizontal);
    // The view's own placement is the reference here, so this shows that drawing and placement
    // agree, not that the placement is the right one.
    return FirstMismatch(screen, ExpectedPlaced(screen.size(), Frame, across, View->ShownAxis(Qt::Vertical),
                                                across.Zoom >= GridZoom));
}

QRgb NamedColourAt(TOGLWidget *View, QPoint Pos)
{
    // The framebuffer's height, unlike the widget's, is in device pixels, as Pos is.
    const int rows = View->grabFramebuffer().height();
    return PatternColour(int(PixelAtScreen(Pos.x(), View->ShownAxis(Qt::Horizontal))),
                         int(PixelAtScreen(rows - 1 - Pos.y(), View->ShownAxis(Qt::Vertical))));
}

void Wheel(TOGLWidget *View, QPoint Pos, int Delta, Qt::KeyboardModifiers Modifiers)
{
    QWheelEvent event(Pos, View->mapToGlobal(Pos), QPoint(), QPoint(0, Delta), Qt::NoButton, Modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(View, &event);
}

QString PictureOnlyInside(const QImage &Screen, QRect Picture)
{
    for (int y = 0; y < Screen.height(); ++y)
        for (int x = 0; x < Screen.width(); ++x) {
            // Alpha is masked off. A truly black picture pixel would count as outside, which
            // PatternColour rules out.
            const bool lit = (Screen.pixel(x, y) & 0xFFFFFF) != 0;
            if (lit != Picture.contains(x, y))
                return QStringLiteral("pixel (%1, %2) from the top left is #%3, %4 of the picture")
                    .arg(x).arg(y)
                    .arg(Screen.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(Picture.contains(x, y) ? "inside" : "outside");
        }
    return QString();
}

QString FirstMismatch(const QImage &Actual, const QImage &Expected)
{
    // Sizes come first because the loops read both images by Actual's bounds.
    if (Actual.size() != Expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(Actual.width()).arg(Actual.height()).arg(Expected.width()).arg(Expected.height());
    for (int y = 0; y < Actual.height(); ++y)
        for (int x = 0; x < Actual.width(); ++x)
            if (Actual.pixel(x, y) != Expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) from the top left is #%3, expected #%4")
                    .arg(x).arg(y)
                    .arg(Actual.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(Expected.pixel(x, y) & 0xFFFFFF, 6, 16, QChar('0'));
    return QString();
}
