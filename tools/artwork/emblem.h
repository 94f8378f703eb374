#pragma once

#include <QImage>

// The application emblem: a light-blue film frame with a play mark, dark outlines,
// 32 x 32 ARGB32. Its edges are laid on whole pixels so that it survives the icon
// file's one-bit transparency mask.
QImage DrawEmblem();
