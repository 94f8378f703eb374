#pragma once

#include "input/frameindex.h"
#include "input/frameinput.h"
#include "base/result.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <memory>

// A regular file of raw samples or Y4M, whole from the start: its frames are found once
// (a Y4M file's from its frame lines) or cut by the frame size applied (a raw file's).
class FileInput : public FrameInput
{
public:
    // Takes File (OpenRegularFile's), reads its Y4M header if it has one and finds its
    // frames; fails, with File closed, when the header cannot be shown or the file's index
    // had no memory.
    static Result<std::unique_ptr<FileInput>> Open(FILE *File);
    ~FileInput() override;
    FileInput(const FileInput &) = delete;
    FileInput &operator=(const FileInput &) = delete;

    std::optional<Y4MStream> Header() const override { return Stream; }
    Result<void> CutFrames(int FrameBytes) override;
    HeldFrames Held() const override { return {0, Frames.Count()}; }
    bool Ended() const override { return true; }
    size_t Read(int Frame, unsigned char *Into, size_t Size) override;

private:
    explicit FileInput(FILE *File);
    Result<void> FindStream();

    FILE *File;
    std::optional<Y4MStream> Stream;
    FrameIndex Frames;
};
