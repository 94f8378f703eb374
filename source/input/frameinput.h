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

class FrameInput;

// A frame's bytes lent where the input holds them: they stay as they are for as long as
// the loan lives. Empty where the input cannot lend them.
class FrameLoan
{
public:
    FrameLoan() = default;
    FrameLoan(const unsigned char *Bytes, FrameInput *Lender)
        : Bytes(Bytes)
        , Lender(Lender)
    {
    }
    ~FrameLoan();
    FrameLoan(const FrameLoan &) = delete;
    FrameLoan &operator=(const FrameLoan &) = delete;

    const unsigned char *Data() const { return Bytes; }
    explicit operator bool() const { return Bytes != nullptr; }

private:
    const unsigned char *Bytes = nullptr;
    FrameInput *Lender = nullptr;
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

    // Lends the first Size bytes of frame Frame's samples where the input holds them, so
    // that they need no copy; an empty loan where they are not held whole in one piece (or
    // the input keeps none), and while another loan lives.
    virtual FrameLoan Lend(int /*Frame*/, size_t /*Size*/) { return {}; }

private:
    friend class FrameLoan;
    virtual void EndLoan() {}
};

inline FrameLoan::~FrameLoan()
{
    if (Lender)
        Lender->EndLoan();
}
