#pragma once

#include <QByteArray>
#include <QOpenGLWidget>
#include <QSize>
#include <vector>

#include "base/picturebuffer.h"
#include "pixelvalues.h"
#include "screenmapping.h"
#include "viewplacement.h"

// The picture area: draws the last RGB frame it was given (bottom row first, R, G, B),
// fitted to the view, at actual size or zoomed, with mouse panning, and a logo until the
// first frame arrives. Every screen pixel shows the picture pixel that GL's pixel zoom would.
class TOGLWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit TOGLWidget(QWidget *parent);
    ~TOGLWidget() override;

    int GetPicWidth() const { return PicWidth; }
    int GetPicHeight() const { return PicHeight; }
    unsigned char *GetFrameBuf() { return FrameBuf.Data(); }
    // The picture it draws: a frame source that converts straight into it hands DrawFrame
    // the picture itself, which then copies nothing.
    PictureBuffer &Picture() { return FrameBuf; }
    // Where the picture is drawn along one axis in the present mode, in framebuffer pixels.
    AxisPlacement ShownAxis(Qt::Orientation Along) const;

    // Makes room for a W x H picture ahead of its parameters; false, with nothing
    // changed, when the size is not allowed or the memory cannot be had.
    bool ReservePicture(int W, int H);

    // Where the samples written in the pixels of a view zoomed far enough come from.
    void SetSampleSource(SampleSource Source);
    // Steps strides of the zoom (in when positive; fine strides when Fine) about the
    // view's centre.
    void ZoomAtCentre(int Steps, bool Fine);

public slots:
    void SetPicParams(int W, int H);
    void DrawFrame(unsigned char *pRGB);
    // Fit or actual size, leaving any zoom.
    void SetActualSize(int State);

signals:
    // The wheel or ZoomAtCentre changed the zoom; OneToOne when it is now one picture pixel
    // per device pixel.
    void ZoomChanged(bool OneToOne);
    // The pointer moved to Pos (widget units) over picture pixel Pixel, counted from the
    // top-left corner; Pixel is (-1, -1) where no pixel of the picture is shown, or none yet.
    void PointerOver(QPoint Pixel, QPoint Pos);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    QSize ViewSize() const;
    QPoint PhysicalPos(const QMouseEvent *e) const;
    // A drag's step of dx, dy framebuffer pixels (y growing downwards).
    void PanBy(int dx, int dy);
    void UpdatePlacement();
    bool PanFitsPicture() const;
    // Zooms about framebuffer pixel At (x from the left, y from the bottom); Stride levels
    // a step.
    void ZoomAt(QPoint At, int Steps, int Stride);
    // Keeps the zoomed picture where a drag could have put it, after the view or the
    // picture changed size.
    void HoldZoomInView();
    // The framebuffer pixel under widget position Pos, rows counted from the bottom as GL does.
    QPoint FramebufferPixelAt(QPointF Pos) const;
    // Emits PointerOver for the pointer at widget position Pos.
    void ReportPixelAt(QPointF Pos);
    void DrawPicture();
    void DrawLogo();

    int LastMouseX = 0;
    int LastMouseY = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int PicWidth = 2;
    int PicHeight = 3;
    PictureBuffer FrameBuf;
    bool FrameLoaded = false;
    bool ActualSize = false;
    // Zoomed by the wheel or the keys: the axes then say where the picture is and the
    // drag moves them.
    bool ZoomedView = false;
    AxisPlacement ZoomedAcross;
    AxisPlacement ZoomedUp;
    SampleSource Samples;
    // The wheel's turn not yet made into a step (a fine wheel sends parts of one).
    int WheelAngle = 0;

    // Kept between paints: Qt paints after every resize, so GL state left by resizeGL
    // would be overwritten by the logo's before the first frame is drawn.
    ViewPlacement Placement;

    // Which picture pixel each framebuffer column and row shows.
    AxisMap ColumnMap;
    AxisMap RowMap;
    // The part of the screen that shows the picture, built anew at each paint; it grows
    // with the view and is never given back.
    std::vector<unsigned char> ScreenBuf;

    // Decoded and repacked once; empty when the picture could not be loaded.
    QByteArray LogoPixels;
    QSize LogoSize;
};
