#pragma once

#include "artshape.h"

#include <QByteArray>
#include <vector>

// Encodes shapes drawn in a Side x Side square as a standalone SVG document of that
// view box: one path per shape, gradients as user-space linear gradients, colours opaque.
QByteArray EncodeSvg(const std::vector<ArtShape> &Shapes, int Side);
