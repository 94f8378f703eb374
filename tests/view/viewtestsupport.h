#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <memory>

#include "oglwidget.h"

// Colour of picture pixel (x, y), y counted from the bottom row: different for every
// pixel of a 1920 x 1080 picture, and never black, so the background cannot pass for it.
QRgb PatternColour(int x, int y);

// A W x H frame of PatternColour as the frame source delivers it: R, G, B, bottom row first.
QByteArray PatternFrame(int W, int H);

// A top-level view of the given size that has already painted its logo at another size.
std::unique_ptr<TOGLWidget> ShowView(QSize Size);

// Resizes the view and waits until it has taken the size; false if it never does.
bool ResizeView(TOGLWidget *View, QSize Size);

// Hands a picture to the view the way the main window does: parameters, then a resize of
// the view to Size (while the logo is still up), then the frame.
bool OpenPicture(TOGLWidget *View, QSize Size, int W, int H, const QByteArray &Frame);

// What the view shows, one pixel per framebuffer pixel, top row first.
QImage Grab(TOGLWidget *View);

// The screen expected at actual size: black, with the part of the W x H frame that starts at
// column OffsetX and row OffsetY drawn with its bottom-left corner at GL position (X, Y).
QImage ExpectedActualSize(QSize Screen, const QByteArray &Frame, int W, int H, int X, int Y,
                          int OffsetX, int OffsetY);

// The screen expected in fit mode, by the rule of GL's pixel zoom: picture pixel (n, m) lights
// the screen pixels whose centres lie in [X + Zoom*n, X + Zoom*(n+1)) x [Y + Zoom*m, Y + Zoom*(m+1)).
QImage ExpectedZoomed(QSize Screen, const QByteArray &Frame, int W, int H, int X, int Y, float Zoom);

// The same rule for any placement of the whole picture, each axis's PictureLength its size;
// with Grid, a grey line on the first screen column and row of every pixel but the first
// of those on screen.
QImage ExpectedPlaced(QSize Screen, const QByteArray &Frame, const AxisPlacement &Across, const AxisPlacement &Up,
                      bool Grid);

// Empty when a zoomed view shows the whole of Frame, every pixel where the view's placement
// says, with the grid from the zoom that has one, else where it first does not.
QString ShowsWhereItSays(TOGLWidget *View, const QByteArray &Frame);

// The colour of the picture pixel that the view's placement names at device pixel Pos
// (top-left origin), for a PatternFrame picture: what the screen shows there unless the
// grid passes through it.
QRgb NamedColourAt(TOGLWidget *View, QPoint Pos);

// One turn of the wheel by Delta (120 a notch, up zooming in) with the pointer at Pos.
void Wheel(TOGLWidget *View, QPoint Pos, int Delta, Qt::KeyboardModifiers Modifiers = {});

// Empty when exactly the pixels inside Picture (top-left origin) are not black, else the
// first pixel that breaks this.
QString PictureOnlyInside(const QImage &Screen, QRect Picture);

// Empty when the images are equal, else where and how they first differ.
QString FirstMismatch(const QImage &Actual, const QImage &Expected);
