#pragma once

#include "base/fraction.h"
#include "base/result.h"
#include "colour/colourchoice.h"
#include "layout/yuvlayout.h"

#include <QString>

#include <cstddef>
#include <optional>

// YUV4MPEG2 files: a one-line stream header, then each frame as a FRAME line followed by
// its planar samples. These functions only look at bytes already read.

// No header or frame line is searched for its end further than this.
constexpr int MaxY4MLineBytes = 4096;

// A file is taken as Y4M by its first bytes, whatever its name: this many of them.
constexpr size_t Y4MSignatureBytes = 10;
bool StartsAsY4M(const char *Data, size_t Size);

struct Y4MStream {
    int Width = 0;
    int Height = 0;
    // A file that gives no frame rate (F) plays at 25 frames per second.
    int FPS = 25;
    // The frame rate as the header states it, in lowest terms, and the pixels' aspect (A)
    // as written, 0/1 where it gives none: what a checksum file records of the stream.
    Fraction Rate{25, 1};
    Fraction Aspect{0, 1};
    int Format = YUV420;
    // The colours, stated only by a header that gives the range (XCOLORRANGE=FULL or
    // LIMITED); the matrix is then the one players take for the picture's size.
    std::optional<ColourMatrix> Matrix;
    std::optional<ColourRange> Range;
    // Bytes of the header line, its '\n' included: where the first frame line starts.
    int HeaderBytes = 0;
};

// How a picture's chroma planes are sized: rounded up in a Y4M stream (Header), down in raw
// samples (no header).
ChromaRounding ChromaRoundingOf(const std::optional<Y4MStream> &Header);

// Bytes of samples in each frame of the stream, its frame line left out.
int FrameSampleBytes(const Y4MStream &Stream);

// Data holds the file's first min(file size, MaxY4MLineBytes) bytes; fails with a sentence
// for an error box.
Result<Y4MStream> ParseY4MHeader(const char *Data, size_t Size);

// Bytes of the FRAME line at Data, its '\n' included; -1 when Data does not hold a whole
// frame line within MaxY4MLineBytes.
int Y4MFrameLineBytes(const char *Data, size_t Size);
