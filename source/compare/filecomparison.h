#pragma once

#include "base/result.h"
#include "compare/comparisontotals.h"
#include "input/framereadahead.h"
#include "input/framesequence.h"
#include "input/mappedframes.h"
#include "layout/yuvlayout.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>

// Which file of a pair compared whole ran out of frames first, when they differ in length.
enum class ShorterFile { Neither, File, Reference };

// What comparing two files whole found, up to where it ended.
struct FilesCompared {
    ComparisonTotals Totals;
    ShorterFile Shorter = ShorterFile::Neither;
    // Asked to stop before the shorter file ended.
    bool Stopped = false;
};

// How many frames have partners when the file's frame i goes with the reference's i + Offset.
int PairedFrames(int FileFrames, int ReferenceFrames, int Offset);

// What a comparison tells as it goes, and what stops it; each may be left empty.
struct ComparisonCalls {
    bool WithSSIM = true;
    // Each frame's numbers, in order, as it is compared.
    std::function<void(int Frame, const FrameComparison &)> FrameCompared;
    // The frames compared so far, a few times a second.
    std::function<void(int Frames)> Progress;
    // Asked before each frame.
    const std::atomic<bool> *Stop = nullptr;
};

// A file and its reference compared whole, frame after frame from the first pair: the
// file's frame i with the reference's frame i + Offset; the comparison ends with the file
// that runs out of frames first. Files that can be mapped are compared where their
// bytes lie, several frames at once, one a core; others are read, each a frame ahead of
// the comparison on a thread of its own. Either way the frames are told in order.
class FileComparison
{
public:
    // Opens both files and reads their Y4M headers; fails on the first that cannot be read.
    Result<void> Open(const QString &File, const QString &Reference);
    const FrameSequence &FileFrames() const { return Frames[0]; }
    const FrameSequence &ReferenceFrames() const { return Frames[1]; }

    // Once, after Open, with layouts that CheckComparable accepts: maps both files, or
    // makes room for their frames and starts reading them; fails when they do not fit in
    // memory.
    Result<void> Start(const FrameLayout &FileLayout, const FrameLayout &ReferenceLayout, int Offset = 0);
    // After Start: both files' frames where they lie (0 the file, 1 the reference), or null
    // when they could not both be mapped.
    const MappedFrames *MappedFile(int Which) const { return BothMapped ? &Mapped[Which] : nullptr; }
    const FrameLayout &Layout(int Which) const { return Layouts[Which]; }
    // Once, after Start: fails when a file cannot be read to its end, or is cut short
    // while it is compared.
    Result<FilesCompared> Run(const ComparisonCalls &Calls);

private:
    class InOrder;
    // Each gives the file (0) or reference (1) that could not be read, or -1.
    int RunMapped(InOrder &Told, bool WithSSIM);
    int RunRead(InOrder &Told, bool WithSSIM);

    FrameSequence Frames[2];
    QString Paths[2];
    FrameLayout Layouts[2];
    // The first frame of each that has a partner.
    int FirstPaired[2] = {0, 0};
    // Gone before the sequences they read; both mapped, or both read ahead.
    MappedFrames Mapped[2];
    bool BothMapped = false;
    std::optional<FrameReadAhead> Ahead[2];
};
