#include "oglwidget.h"

#include "picturelimits.h"

#include <QImage>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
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

    // The drawing relies on the fixed-function pixel path, so never a core profile.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(format);

    LogoPixels = LoadLogoPixels(&LogoSize);
}

TOGLWidget::~TOGLWidget() = default;

bool TOGLWidget::ReservePicture(int W, int H)
{
    if (!PictureSizeAllowed(W, H))
        return false;
    const size_t Bytes = size_t(W) * size_t(H) * 3;
    return FrameBuf.Reserve(Bytes) && CropBuf.Reserve(Bytes);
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
}

void TOGLWidget::DrawFrame(unsigned char *pRGB)
{
    std::memcpy(FrameBuf.Data(), pRGB, size_t(PicWidth) * PicHeight * 3);
    FrameLoaded = true;
    update();
}

void TOGLWidget::SetActualSize(int State)
{
    ActualSize = State == Qt::Checked;
    UpdatePlacement();
    OffsetX = OffsetY = 0;
    update();
    setCursor(ActualSize ? Qt::OpenHandCursor : Qt::ArrowCursor);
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
    const QPoint pos = PhysicalPos(e);
    const int dx = pos.x() - LastMouseX;
    const int dy = pos.y() - LastMouseY;
    LastMouseX = pos.x();
    LastMouseY = pos.y();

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
    QOpenGLWidget::mouseMoveEvent(e);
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
    if (!FrameLoaded) {
        DrawLogo();
    } else {
        glRasterPos2i(Placement.X, Placement.Y);
        glPixelZoom(Placement.Zoom, Placement.Zoom);
        if (ActualSize) {
            const QSize view = ViewSize();
            const int cols = std::min(PicWidth, view.width());
            const int rows = std::min(PicHeight, view.height());
            CropFrame(OffsetX, OffsetY, cols, rows);
            glDrawPixels(cols, rows, GL_RGB, GL_UNSIGNED_BYTE, CropBuf.Data());
        } else {
            glDrawPixels(PicWidth, PicHeight, GL_RGB, GL_UNSIGNED_BYTE, FrameBuf.Data());
        }
    }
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
}

bool TOGLWidget::PanFitsPicture() const
{
    const QSize view = ViewSize();
    return OffsetX + std::min(PicWidth, view.width()) <= PicWidth
        && OffsetY + std::min(PicHeight, view.height()) <= PicHeight;
}

void TOGLWidget::CropFrame(int X0, int Y0, int Cols, int Rows)
{
    const size_t rowBytes = size_t(Cols) * 3;
    for (int i = 0; i < Rows; ++i) {
        const unsigned char *src = FrameBuf.Data() + (size_t(Y0 + i) * PicWidth + X0) * 3;
        std::memcpy(CropBuf.Data() + i * rowBytes, src, rowBytes);
    }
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
