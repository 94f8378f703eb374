#pragma once

#include <QString>
#include <QStringList>

// The player's command-line options, in the order --help lists them. This table is the
// one description of them: the parser, --help, the manual page and the shell completion
// are all made from it.
enum class OptionId {
    Help, Version, Size, PixelFormat, FrameRate, Colours, Frame, Play, ActualSize, Buffer, Export, Compare, Report, NoSSIM, Md5, CheckMd5,
    CompareOffset, FindOffset, OffsetRange
};

// What a value may be, for the help's words and the shell's completion.
enum class ValueKind { None, Size, PixelFormat, Number, Colours, Frames, InputFile, OutputFile };

struct OptionInfo {
    OptionId Id;
    char Short;              // 0 when the option has no one-letter form
    const char *Long;        // without its two dashes
    const char *Aliases;     // other spellings, as typed (FFmpeg's), space-separated; "" for none
    const char *Values[2];   // the values' names in the help; null where there are fewer
    ValueKind Kinds[2];      // what each value may be
    const char *Help;        // one sentence or two, as --help and the manual show it
};

inline constexpr OptionInfo PlayerOptions[] = {
    {OptionId::Help, 'h', "help", "", {}, {}, "Show this help and exit."},
    {OptionId::Version, 0, "version", "", {}, {}, "Show the version and exit."},
    {OptionId::Size, 's', "size", "-video_size", {"WxH"}, {ValueKind::Size},
     "Picture size: width x height (such as 1920x1080), or a name such as cif or 1080p."},
    {OptionId::PixelFormat, 'f', "pix-fmt", "-pix_fmt -pixel_format", {"NAME"}, {ValueKind::PixelFormat},
     "Layout of the samples: FFmpeg's name (yuv420p, nv12, yuyv422, ...) or the dialog's text."},
    {OptionId::FrameRate, 'r', "fps", "-framerate", {"RATE"}, {ValueKind::Number},
     "Frames per second when playing, 1 to 1000 (29.97 and 30000/1001 are rounded)."},
    {OptionId::Colours, 'c', "colours", "--colors", {"CHOICE"}, {ValueKind::Colours},
     "How samples turn into colours: classic, or a matrix and a range (bt601, bt709, bt2020; "
     "limited or full), such as bt709-limited."},
    {OptionId::Frame, 0, "frame", "", {"N"}, {ValueKind::Number}, "Show frame N first (frames count from 0)."},
    {OptionId::Play, 0, "play", "", {}, {}, "Start playing at once."},
    {OptionId::ActualSize, 0, "actual-size", "", {}, {}, "Show the picture at its actual size."},
    {OptionId::Buffer, 0, "buffer", "", {"SIZE"}, {ValueKind::Number},
     "Memory for the frames of standard input (FILE -) or a named pipe, which are shown as they "
     "arrive: the most recent frames that fit in SIZE are kept. SIZE is in bytes, or ends in K, M "
     "or G (such as 512M or 2G); 1G unless given."},
    {OptionId::Export, 0, "export", "", {"FRAMES", "OUT"}, {ValueKind::Frames, ValueKind::OutputFile},
     "Write frames to picture files and exit, with no window: FRAMES is N, N-M or a list of them "
     "(0-9,20); OUT ends in .bmp or .png, and %d in it (or %05d) takes the frame number."},
    {OptionId::Compare, 0, "compare", "", {"REF"}, {ValueKind::InputFile},
     "Compare FILE with the reference REF, read with its own header or name, else as FILE: in the "
     "window, or with --report without one."},
    {OptionId::Report, 0, "report", "", {"OUT"}, {ValueKind::OutputFile},
     "With --compare, and with no window: write a line of CSV per frame and the summary to OUT "
     "(- for standard output), print the summary and exit."},
    {OptionId::NoSSIM, 0, "no-ssim", "", {}, {}, "With --report: leave out SSIM, which takes longer than the rest."},
    {OptionId::Md5, 0, "md5", "", {"OUT"}, {ValueKind::OutputFile},
     "Write the MD5 of every frame to OUT (- for standard output) as FFmpeg's framemd5 does, and "
     "exit, with no window."},
    {OptionId::CheckMd5, 0, "check-md5", "", {"LIST"}, {ValueKind::InputFile},
     "Compare the MD5 of every frame with LIST, a framemd5 file or one MD5 a line, with no window: "
     "print the first frame that differs and how many do; exit 0 when all match, 1 when one does "
     "not, 2 when LIST cannot be read."},
    {OptionId::CompareOffset, 0, "compare-offset", "", {"N"}, {ValueKind::Number},
     "With --compare: compare frame i of FILE with frame i + N of REF (N may be negative), in the "
     "window and in the report."},
    {OptionId::FindOffset, 0, "find-offset", "", {}, {}, "With --compare, and with no window: find the offset "
     "of REF from FILE, print it with its margin over the next best, and exit."},
    {OptionId::OffsetRange, 0, "offset-range", "", {"R"}, {ValueKind::Number},
     "With --find-offset: try the offsets from -R to R (30 unless given)."},
};

// The program's name as typed, and its version (set once, in the build).
extern const char ProgramName[];
QString ProgramVersion();

// What the program does, in one line; the manual's NAME line and the help's first.
extern const char ProgramSummary[];

// Every way an option is typed: its one-letter form, its long form and its aliases.
QStringList OptionSpellings(const OptionInfo &Option);

// How the options are written on a command line: "-s, --size WxH".
QString OptionSynopsis(const OptionInfo &Option);

// The words a value of that kind may be (sizes' names, FFmpeg's layout names, colour
// choices); empty for free values.
QStringList ValueWords(ValueKind Kind);

// --help's whole text.
QString HelpText();
