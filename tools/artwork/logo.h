#pragma once

#include <QImage>

// The logo the view shows before the first frame: "Ostrel" in large light-blue
// lettering with a white outline over two lines of small text, on black, 472 x 151,
// upright. Needs a QGuiApplication (the lettering is drawn from fonts).
QImage DrawLogo();
