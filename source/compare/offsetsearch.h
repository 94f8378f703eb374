#pragma once

#include "base/result.h"
#include "input/mappedframes.h"
#include "layout/yuvlayout.h"

#include <optional>

// Finding how many frames a file is shifted from its reference: every offset within a
// range is tried on the luma of the first frames each pairs, and the one whose frames
// differ least wins.

struct OffsetSearch {
    static constexpr int DefaultRange = 30;
    // Offsets -Range to Range are tried.
    int Range = DefaultRange;
    // Each offset is scored over its first Frames pairs (fewer where the files are short).
    int Frames = 30;
};

// An offset's score: the mean luma MSE over the pairs it was tried on.
struct OffsetScore {
    int Offset = 0;
    double MSE = 0;
    int Pairs = 0;
};

struct OffsetFound {
    OffsetScore Best;
    // The runner-up, when more than one offset paired any frames.
    std::optional<OffsetScore> Second;
    // The runner-up's MSE over the best's: above 1, the higher the surer; infinite when
    // only the best pairs identical luma, 1 when the runner-up does too or is missing.
    double Margin() const;
};

// File's frame i against Reference's frame i + Offset, for every Offset in the range, on
// every core; the lowest MSE wins, and of equal ones the offset nearest 0 (then the
// negative). Fails when no offset pairs any frames, or a file was cut short meanwhile.
Result<OffsetFound> FindOffset(const MappedFrames &File, const FrameLayout &FileLayout, const MappedFrames &Reference,
                               const FrameLayout &ReferenceLayout, const OffsetSearch &Search);
