#pragma once

#include <QRect>

// Frame, a window's outer rectangle, shrunk to no more than the screen's Available area and
// moved in from any edge of it that it would cross.
QRect FitOnScreen(QRect Frame, const QRect &Available);
