#pragma once

#include "artshape.h"

#include <QImage>
#include <vector>

// The application emblem: a light-blue film frame with a play mark, dark outlines, in a
// square of EmblemSide units. Its edges lie on whole units so that at 32 x 32 pixels it
// survives the window icon's one-bit transparency mask.
constexpr int EmblemSide = 32;

std::vector<ArtShape> EmblemShapes();

// The emblem painted at Side x Side pixels, ARGB32.
QImage DrawEmblem(int Side = EmblemSide);
