#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a 32 x 32 picture as a Windows icon file holding one 256-colour image:
// icon directory, one entry, a bitmap header of double height, a 256-entry palette,
// the 8-bit pixels and the 1-bit transparency mask, both bottom row first (2238 bytes).
// Pixels at least half opaque are kept; their colours are reduced to fit the palette.
QByteArray EncodeIcon256(const QImage &Picture);
