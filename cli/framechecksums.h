#pragma once

#include "commandline.h"
#include "commandoutcome.h"

#include <QString>

// Hashes every frame of File, with no window, and writes the framemd5 file Line.Md5 asks
// for, compares the frames with Line.ChecksumList, or both. A raw file's parameters are the
// command line's, then what its name states; a Y4M file's are its header's. The time base is
// the command line's frame rate, else the Y4M header's, else 25 frames a second.
// The exit status is 0 when every frame was hashed, and matched the list where one was
// given; 1 when a frame does not match, the file could not be read or the checksums not
// written; 2 when the list cannot be read or holds too few checksums, or the parameters are
// not all known.
CommandOutcome HashFrames(const QString &File, const CommandLine &Line);
