#pragma once

#include "base/result.h"
#include "input/fileinput.h"
#include "base/picturebuffer.h"
#include "layout/yuvlayout.h"

#include <QString>

#include <cstdint>
#include <memory>

// The file another is compared with: a regular file, raw or Y4M, read by frame number with
// what it states about its pictures (its Y4M header or its name) and otherwise with the
// other file's parameters.
class ReferenceInput
{
public:
    // Opens Path; fails when it cannot be read, with nothing changed.
    Result<void> Open(const QString &Path);
    bool IsOpen() const { return Input != nullptr; }
    void Close();
    QString Path() const { return OpenPath; }

    // Takes the size and layout the reference states, or else File's, and cuts its frames;
    // fails when its pictures cannot be compared with File's, or its frame does not fit in
    // memory, and then keeps the layout it had.
    Result<void> FitTo(const FrameLayout &File);
    const FrameLayout &Layout() const { return Fitted; }
    int FrameCount() const;
    // Whether Frame is one of the frames it has.
    bool Has(int64_t Frame) const { return Frame >= 0 && Frame < FrameCount(); }

    // Reads frame Frame; false, with the frame black, when the reference does not hold all
    // of it (before its start or past its end, or cut short since it was opened).
    bool Read(int64_t Frame);
    const unsigned char *Data() const { return Buffer.Data(); }

private:
    std::unique_ptr<FileInput> Input;
    QString OpenPath;
    FrameLayout Fitted;
    PictureBuffer Buffer;
};
