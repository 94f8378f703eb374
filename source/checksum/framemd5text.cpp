#include "checksum/framemd5text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// One line, printf-formatted; every line here is short.
QByteArray Printed(const char *Format, ...)
{
    char Line[128];
    va_list Values;
    va_start(Values, Format);
    const int Length = std::vsnprintf(Line, sizeof Line, Format, Values);
    va_end(Values);
    return QByteArray(Line, Length < 0 ? 0 : std::min(Length, int(sizeof Line) - 1));
}

} // namespace

QByteArray FrameMD5Header(Fraction TimeBase, int Width, int Height, Fraction Aspect)
{
    return QByteArray("#format: frame checksums\n#version: 2\n#hash: MD5\n")
        + Printed("#tb 0: %lld/%lld\n", (long long)TimeBase.Num, (long long)TimeBase.Den)
        + "#media_type 0: video\n#codec_id 0: rawvideo\n" + Printed("#dimensions 0: %dx%d\n", Width, Height)
        + Printed("#sar 0: %lld/%lld\n", (long long)Aspect.Num, (long long)Aspect.Den)
        + "#stream#, dts,        pts, duration,     size, hash\n";
}

QByteArray FrameMD5Line(int Frame, int Bytes, const FrameDigest &Digest)
{
    // Stream 0; the frame's decoding and showing times, in units of the time base; its
    // length, one unit.
    return Printed("0, %10d, %10d, %8d, %8d, ", Frame, Frame, 1, Bytes) + HexOf(Digest) + '\n';
}
