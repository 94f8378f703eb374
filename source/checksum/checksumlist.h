#pragma once

#include "base/result.h"
#include "checksum/framedigest.h"

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

// One frame's checksum in a list, and the line that gives it.
struct ListedChecksum {
    FrameDigest Digest;
    int Line = 0;                // counted from 1
    std::optional<int> Bytes;    // the frame's size, where a framemd5 line states it
};

// What a checksum list says, frame by frame from frame 0. A list is a framemd5 file (its
// "#" lines passed over, the lines of stream 0 taken and those of any other stream left) or
// one MD5 a line, 32 hex digits; blank lines are passed over.
class ChecksumList
{
public:
    // Reads one line, its end of line included or not; fails, naming the line, for one that
    // is none of the above or is longer than any list's line (1024 bytes).
    Result<void> Add(QByteArrayView Line);

    const std::vector<ListedChecksum> &Frames() const { return Listed; }

private:
    std::vector<ListedChecksum> Listed;
    int Lines = 0;
};

// A list's whole text.
Result<ChecksumList> ParseChecksumList(QByteArrayView Text);

// The list in the file at Path, read line by line; fails when it cannot be read or holds a
// line of no list (a video file given by mistake fails at its first).
Result<ChecksumList> ReadChecksumList(const QString &Path);
