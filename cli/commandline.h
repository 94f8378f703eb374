#pragma once

#include "base/fraction.h"
#include "stated/filenameparams.h"
#include "picturefile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Frames First to Last, both included.
struct FrameSpan {
    int First;
    int Last;
};

// --export: which frames, and the name pattern of the files they go to.
struct ExportRequest {
    QList<FrameSpan> Frames;
    QString Output; // %d, %0Nd and %% as in printf
    PictureType Type;
};

// What the command line asks for.
struct CommandLine {
    // Parameters given by the options: they override what the file states.
    StatedParams Given;
    bool ClassicColours = false; // --colours classic, which no matrix and range name
    // --fps as given, not rounded: the time base of a checksum file.
    std::optional<Fraction> Rate;
    std::optional<int> FirstFrame;
    bool Play = false;
    bool ActualSize = false;
    // --buffer: bytes of a live input's most recent frames to keep.
    std::optional<qint64> Buffer;
    bool Help = false;
    bool Version = false;
    std::optional<ExportRequest> Export;
    // --compare: the reference, bytes unchanged; --report: where its CSV goes ("-" for
    // standard output).
    std::optional<QByteArray> Reference;
    std::optional<QString> Report;
    bool SSIM = true;
    // --md5: where the frames' checksums go ("-" for standard output); --check-md5: the
    // list they are held to.
    std::optional<QString> Md5;
    std::optional<QString> ChecksumList;
    // --compare-offset: the file's frame i goes with the reference's frame i + this.
    int ReferenceOffset = 0;
    // --find-offset, and --offset-range: the largest offset either way it tries.
    bool FindOffset = false;
    std::optional<int> OffsetRange;
    // The file as typed, bytes unchanged; "-" is standard input.
    std::optional<QByteArray> File;
    // Qt's own options (-platform xcb, -style ...), for the application object.
    QList<QByteArray> QtArguments;
};

// A one-line message naming the option at fault and what it accepts.
struct CommandLineError {
    QString Message;
};

// Reads the arguments after the program's name.
std::variant<CommandLine, CommandLineError> ParseCommandLine(const QList<QByteArray> &Arguments);

// The file name of one exported frame: Pattern's %d or %0Nd replaced by the number.
QString ExportFileName(const QString &Pattern, int Frame);
