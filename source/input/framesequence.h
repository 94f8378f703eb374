#pragma once

#include "base/result.h"
#include "stated/y4mformat.h"
#include "layout/yuvlayout.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <optional>

// The frames of a raw or Y4M file read one after the other from the start: comparing files
// whole reads them in the order the page cache and the disk serve fastest.
// What a run over a whole file says when the file could not be read to its end, or was cut
// short while read, after FramesRead frames.
QString ReadFailedMessage(const QString &Path, int FramesRead);

class FrameSequence
{
public:
    FrameSequence() = default;
    FrameSequence(const FrameSequence &) = delete;
    FrameSequence &operator=(const FrameSequence &) = delete;
    ~FrameSequence();

    // Opens a regular file and reads its Y4M header, if it has one; fails when it cannot be
    // read or its header cannot be shown.
    Result<void> Open(const QString &Path);

    // The header of a Y4M file; none for a raw file.
    const std::optional<Y4MStream> &Header() const { return Stream; }
    // How the file sizes odd chroma planes: Y4M files round up, raw files down.
    ChromaRounding Rounding() const { return Stream ? ChromaRounding::Up : ChromaRounding::Down; }

    // Reads the next whole frame of Bytes bytes into pFrame; false at the end of the file (a
    // frame cut short is not read), at a Y4M line that is no frame line, or on a read error.
    bool Next(uint8_t *pFrame, int Bytes);
    // Whether Next stopped for an error rather than at the end of the frames.
    bool Failed() const { return ReadError; }

    // The file, for reading its frames where they lie instead (MappedFrames); null before
    // Open.
    FILE *OpenFile() const { return File; }

private:
    bool SkipFrameLine();

    FILE *File = nullptr;
    std::optional<Y4MStream> Stream;
    bool ReadError = false;
};
