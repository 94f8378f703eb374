#include "oglwidget.h"

#include "base/picturelimits.h"
#include "pixelgrid.h"
#include "pixelvalues.h"
#include "screenresample.h"
#include "viewzoom.h"

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char LogoResource[] = ":/Img/ostrel.bmp";

// The logo as tightly packed R, G, B rows in decoded order (top row first), which GL draws
// bottom row first: the artwork is stored so that this shows it upright.
QByteArray LoadLogoPixels(QSize *pSize)
{
    const QImage image = QImage(LogoResource).convertToFormat(QImage::Format_RGB888);
    if (image.isNull())
        return QByteArray();
    const qsizetype rowBytes = qsizetype(image.width()) * 3;
    QByteArray pixels(rowBytes * image.height(), Qt::Uninitialized);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + y * rowBytes, image.constScanLine(y), size_t(rowBytes));
    *pSize = image.size();
    return pixels;
}

} // namespace

TOGLWidget::TOGLWidget(QWidget *parent)
    : QOpenGLWidget(parent)
{
    ReservePicture(PicWidth, PicHeight);

    // The logo goes through the fixed-function pixel path, so never a core profile.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(format);

    LogoPixels = LoadLogoPixels(&LogoSize);
    // The pixel under the pointer is reported whether a button is down or not.
    setMouseTracking(true);
}

TOGLWidget::~TOGLWidget() = default;

bool TOGLWidget::ReservePicture(int W, int H)
{
    if (!PictureSizeAllowed(W, H))
        return false;
    const size_t Bytes = size_t(W) * size_t(H) * 3;
    return FrameBuf.Reserve(Bytes);
}

void TOGLWidget::SetPicParams(int W, int H)
{
    // A size the buffers cannot be made to hold would make every later copy overrun them.
    if (!ReservePicture(W, H))
        return;
    PicWidth = W;
    PicHeight = H;
    // The placement follows on the next resize, which the main window provokes; the pan
    // must still lie inside the new picture should a frame be painted before that.
    if (!PanFitsPicture())
        OffsetX = OffsetY = 0;
    if (ZoomedView)
        HoldZoomInView();
}

void TOGLWidget::SetSampleSource(SampleSource Source)
{
    Samples = std::move(Source);
}

void TOGLWidget::DrawFrame(unsigned char *pRGB)
{
    if (pRGB != FrameBuf.Data())
        std::memcpy(FrameBuf.Data(), pRGB, size_t(PicWidth) * PicHeight * 3);
    FrameLoaded = true;
    update();
}

void TOGLWidget::SetActualSize(int State)
{
    ActualSize = State == Qt::Checked;
    ZoomedView = false;
    UpdatePlacement();
    OffsetX = OffsetY = 0;
    update();
    setCursor(ActualSize ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void TOGLWidget::ZoomAtCentre(int Steps, bool Fine)
{
    const QSize view = ViewSize();
    ZoomAt(QPoint(view.width() / 2, view.height() / 2), Steps, Fine ? FineZoomStride : CoarseZoomStride);
}

void TOGLWidget::ZoomAt(QPoint At, int Steps, int Stride)
{
    if (!FrameLoaded || Steps == 0)
        return;
    const AxisPlacement across = ShownAxis(Qt::Horizontal);
    const float zoom = ZoomOfLevel(ZoomLevelAfter(across.Zoom, Steps, Stride));
    // At a limit, or past it already as a fitted picture can be: no step the wrong way.
    if ((Steps > 0) != (zoom > across.Zoom))
        return;
    const QSize view = ViewSize();
    ZoomedAcross = HeldInView(ZoomedAbout(across, zoom, At.x()), view.width());
    ZoomedUp = HeldInView(ZoomedAbout(ShownAxis(Qt::Vertical), zoom, At.y()), view.height());
    ZoomedView = true;
    ActualSize = false;
    setCursor(Qt::OpenHandCursor);
    update();
    emit ZoomChanged(zoom == 1.0f);
    // A zoom about the centre, or one held in the view, brings another pixel under a pointer
    // that has not moved.
    if (underMouse())
        ReportPixelAt(mapFromGlobal(QCursor::pos()));
}

void TOGLWidget::mousePressEvent(QMouseEvent *e)
{
    const QPoint pos = PhysicalPos(e);
    LastMouseX = pos.x();
    LastMouseY = pos.y();
    QOpenGLWidget::mousePressEvent(e);
}

void TOGLWidget::mouseReleaseEvent(QMouseEvent *e)
{
    QOpenGLWidget::mouseReleaseEvent(e);
}

void TOGLWidget::mouseMoveEvent(QMouseEvent *e)
{
    // Only a move with a button down pans, as every move did before moves were tracked.
    if (e->buttons() != Qt::NoButton) {
        const QPoint pos = PhysicalPos(e);
        PanBy(pos.x() - LastMouseX, pos.y() - LastMouseY);
        LastMouseX = pos.x();
        LastMouseY = pos.y();
    }
    ReportPixelAt(e->position());
    QOpenGLWidget::mouseMoveEvent(e);
}

void TOGLWidget::PanBy(int dx, int dy)
{
    if (ZoomedView) {
        ZoomedAcross.Start += dx;
        ZoomedUp.Start -= dy;
        HoldZoomInView();
        update();
        return;
    }
    // Mouse y grows downwards while the frame's rows start at the bottom: dragging down
    // moves the picture down, which shows rows further up.
    const int newX = OffsetX - dx;
    const int newY = OffsetY + dy;
    const QSize view = ViewSize();
    // A step that would leave the picture is dropped whole, not clamped.
    if (newX >= 0 && newX + view.width() <= PicWidth && newY >= 0 && newY + view.height() <= PicHeight) {
        OffsetX = newX;
        OffsetY = newY;
        update();
    }
}

void TOGLWidget::leaveEvent(QEvent *e)
{
    emit PointerOver(QPoint(-1, -1), QPoint());
    QOpenGLWidget::leaveEvent(e);
}

QPoint TOGLWidget::FramebufferPixelAt(QPointF Pos) const
{
    const QPointF physical = Pos * devicePixelRatioF();
    return QPoint(int(std::floor(physical.x())), ViewSize().height() - 1 - int(std::floor(physical.y())));
}

void TOGLWidget::ReportPixelAt(QPointF Pos)
{
    const QPoint at = FramebufferPixelAt(Pos);
    const QSize view = ViewSize();
    const std::vector<int> &columns = ColumnMap.For(view.width(), ShownAxis(Qt::Horizontal));
    const std::vector<int> &rows = RowMap.For(view.height(), ShownAxis(Qt::Vertical));
    const bool inside = FrameLoaded && at.x() >= 0 && at.x() < view.width() && at.y() >= 0 && at.y() < view.height()
                        && columns[at.x()] >= 0 && rows[at.y()] >= 0;
    emit PointerOver(inside ? QPoint(columns[at.x()], PicHeight - 1 - rows[at.y()]) : QPoint(-1, -1), Pos.toPoint());
}

void TOGLWidget::wheelEvent(QWheelEvent *e)
{
    WheelAngle += e->angleDelta().y();
    const int Steps = WheelAngle / QWheelEvent::DefaultDeltasPerStep;
    WheelAngle -= Steps * QWheelEvent::DefaultDeltasPerStep;
    ZoomAt(FramebufferPixelAt(e->position()), Steps, e->modifiers() & Qt::ControlModifier ? FineZoomStride : CoarseZoomStride);
    e->accept();
}

void TOGLWidget::initializeGL()
{
    glClearColor(0, 0, 0, 0);
    glShadeModel(GL_FLAT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void TOGLWidget::resizeGL(int, int)
{
    // Qt reports logical sizes; the framebuffer is in physical pixels.
    const QSize view = ViewSize();
    glViewport(0, 0, view.width(), view.height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, view.width(), 0, view.height());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    UpdatePlacement();
}

void TOGLWidget::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (FrameLoaded)
        DrawPicture();
    else
        DrawLogo();
    glFlush();
}

QSize TOGLWidget::ViewSize() const
{
    return size() * devicePixelRatioF();
}

QPoint TOGLWidget::PhysicalPos(const QMouseEvent *e) const
{
    return (e->position() * devicePixelRatioF()).toPoint();
}

void TOGLWidget::UpdatePlacement()
{
    const QSize view = ViewSize();
    if (ActualSize) {
        Placement = ActualSizePlacement(view.width(), view.height(), PicWidth, PicHeight);
        OffsetX = OffsetY = 0;
    } else {
        Placement = FitPlacement(view.width(), view.height(), PicWidth, PicHeight);
    }
    if (ZoomedView)
        HoldZoomInView();
}

void TOGLWidget::HoldZoomInView()
{
    const QSize view = ViewSize();
    ZoomedAcross.PictureLength = PicWidth;
    ZoomedAcross.Shown = PicWidth - ZoomedAcross.Offset;
    ZoomedAcross = HeldInView(ZoomedAcross, view.width());
    ZoomedUp.PictureLength = PicHeight;
    ZoomedUp.Shown = PicHeight - ZoomedUp.Offset;
    ZoomedUp = HeldInView(ZoomedUp, view.height());
}

bool TOGLWidget::PanFitsPicture() const
{
    const QSize view = ViewSize();
    return OffsetX + std::min(PicWidth, view.width()) <= PicWidth
        && OffsetY + std::min(PicHeight, view.height()) <= PicHeight;
}

AxisPlacement TOGLWidget::ShownAxis(Qt::Orientation Along) const
{
    const bool across = Along == Qt::Horizontal;
    if (ZoomedView)
        return across ? ZoomedAcross : ZoomedUp;
    // Fit mode zooms the whole picture; actual size shows, at zoom 1, the part of it
    // that the pan offsets and the view's size leave in sight.
    const int length = across ? PicWidth : PicHeight;
    AxisPlacement axis{across ? Placement.X : Placement.Y, Placement.Zoom, length, 0, length};
    if (ActualSize) {
        const QSize view = ViewSize();
        axis.Shown = std::min(length, across ? view.width() : view.height());
        axis.Offset = BoundedPan(across ? OffsetX : OffsetY, axis.Shown, length);
    }
    return axis;
}

void TOGLWidget::DrawPicture()
{
    const QSize view = ViewSize();
    const std::vector<int> &columns = ColumnMap.For(view.width(), ShownAxis(Qt::Horizontal));
    const std::vector<int> &rows = RowMap.For(view.height(), ShownAxis(Qt::Vertical));
    const ScreenSpan x = SpanShowing(columns, 0, PicWidth);
    const ScreenSpan y = SpanShowing(rows, 0, PicHeight);
    if (x.First == x.End || y.First == y.End)
        return;
    // The scaling is done here, exactly, so GL only ever copies pixels one to one.
    const size_t bytes = size_t(x.End - x.First) * size_t(y.End - y.First) * 3;
    if (ScreenBuf.size() < bytes)
        ScreenBuf.resize(bytes);
    ResampleToScreen(FrameBuf.Data(), PicWidth, columns, rows, x, y, ScreenBuf.data());
    if (ZoomedView && ZoomedAcross.Zoom >= GridZoom)
        DrawPixelGrid(columns, rows, x, y, ScreenBuf.data());
    if (ZoomedView && ZoomedAcross.Zoom >= ValuesZoom && Samples)
        DrawPixelValues(columns, rows, x, y, ZoomedAcross.Zoom, PicHeight, Samples, ScreenBuf.data());
    glRasterPos2i(x.First, y.First);
    glPixelZoom(1, 1);
    glDrawPixels(x.End - x.First, y.End - y.First, GL_RGB, GL_UNSIGNED_BYTE, ScreenBuf.data());
}

void TOGLWidget::DrawLogo()
{
    if (LogoPixels.isEmpty())
        return;
    const QSize view = ViewSize();
    const ViewPlacement logo = CentredPlacement(view.width(), view.height(), LogoSize.width(), LogoSize.height());
    glRasterPos2i(logo.X, logo.Y);
    glPixelZoom(1, 1);
    glDrawPixels(LogoSize.width(), LogoSize.height(), GL_RGB, GL_UNSIGNED_BYTE, LogoPixels.constData());
}
