#pragma once

#include "base/fraction.h"
#include "checksum/framedigest.h"

#include <QByteArray>

// The lines of a framemd5 file of one raw video stream, byte for byte as FFmpeg writes them
// with -fflags +bitexact (which leaves out the line naming FFmpeg's own version).

// Its header: the time base (each frame lasts one unit of it), the picture's size and the
// pixels' aspect (0/1 where unknown), then the columns' names.
QByteArray FrameMD5Header(Fraction TimeBase, int Width, int Height, Fraction Aspect);

// The line of frame Frame, of Bytes bytes.
QByteArray FrameMD5Line(int Frame, int Bytes, const FrameDigest &Digest);
