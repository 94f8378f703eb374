#pragma once

#include "base/result.h"
#include "stated/y4mformat.h"

#include <QString>

#include <cstddef>
#include <optional>

// Frames First to Count - 1 of an input are held: every frame a file holds; the most
// recent ones of a pipe, numbered from its first.
struct HeldFrames {
    int First = 0;
    int Count = 0;
};

// What the frame source reads frames from, a file or a pipe: its frames' bytes, found
// through a frame index whatever the kind of input.
class FrameInput
{
public:
    virtual ~FrameInput() = default;

    // The parameters in the input's Y4M header; none for raw samples (and for a pipe
    // whose first bytes have not arrived).
    virtual std::optional<Y4MStream> Header() const = 0;

    // Frames of raw samples are FrameBytes apart from now on (a Y4M header places its own).
    // Fails, with nothing changed, when the input cannot hold a frame.
    virtual Result<void> CutFrames(int FrameBytes) = 0;

    virtual HeldFrames Held() const = 0;

    // True once no more frames can come.
    virtual bool Ended() const = 0;

    // Copies up to Size bytes of frame Frame's samples, as far as the input holds them;
    // how many were copied.
    virtual size_t Read(int Frame, unsigned char *Into, size_t Size) = 0;
};
