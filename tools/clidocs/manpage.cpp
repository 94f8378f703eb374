/*
 * Assembles the manual page in section order, from .TH to the examples. The long fixed sections
 * are templates already written in roff, while the program's name, version and summary and the
 * option table's text are plain and pass through one escaping function. Plain text has to be
 * escaped exactly once: a second pass would show the escapes themselves on the page.
 */
#include "manpage.h"

#include "optiontable.h"

#include <QRegularExpression>

namespace {

// Table text as roff. Every hyphen becomes a minus sign, as they all stand in words typed
// on a command line (options, layout and colour names, frame ranges), and a line may not
// start with a dot or an apostrophe, which roff would take as a request.
QString Roff(const QString &Text)
{
    // With the multiline option ^ also matches after each newline, so every line of a longer help
    // text is guarded, not just the first.
    static const QRegularExpression RequestStart(QStringLiteral("^([.'])"),
                                                 QRegularExpression::MultilineOption);
    QString Out = Text;
    // Backslashes go first, as the hyphen step adds backslashes of its own that must not be
    // escaped again: -s becomes \-s.
    Out.replace(QLatin1Char('\\'), QStringLiteral("\\e")).replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // \& prints nothing but takes the first place on the line, so a line starting with .yuv is
    // shown as text.
    return Out.replace(RequestStart, QStringLiteral("\\&\\1"));
}

// Ends in the roman font rather than the previous one, so bold and italic text cannot be nested.
QString Bold(const QString &Text)
{
    return QStringLiteral("\\fB") + Roff(Text) + QStringLiteral("\\fR");
}

QString Italic(const QString &Text)
{
    return QStringLiteral("\\fI") + Roff(Text) + QStringLiteral("\\fR");
}

// "-f, --pix-fmt, -pix_fmt, -pixel_format NAME", then the help and the names the values
// may take.
QString OptionEntry(const OptionInfo &Option)
{
    QStringList Spellings;
    for (const QString &Spelling : OptionSpellings(Option))
        Spellings << Bold(Spelling);
    // .TP takes the whole next line as the entry's tag, so the spellings and value names must
    // share one line. The help after the line break becomes the indented body.
    QString Entry = QStringLiteral(".TP\n") + Spellings.join(QStringLiteral(", "));
    for (const char *Value : Option.Values) {
        if (Value)
            Entry += QLatin1Char(' ') + Italic(QLatin1String(Value));
    }
    Entry += QLatin1Char('\n') + Roff(QLatin1String(Option.Help)) + QLatin1Char('\n');
    // Values and Kinds run in parallel, so the index pairs each value's name with its words. A
    // kind without fixed words adds no sentence.
    for (int Index = 0; Index < 2 && Option.Values[Index]; ++Index) {
        const QStringList Words = ValueWords(Option.Kinds[Index]);
        if (!Words.isEmpty())
            Entry += QStringLiteral("Words for ") + Italic(QLatin1String(Option.Values[Index])) + QStringLiteral(": ")
                + Roff(Words.join(QStringLiteral(", "))) + QStringLiteral(".\n");
    }
    return Entry;
}

const char Description[] = R"(.SH DESCRIPTION
.B %1
shows raw, uncompressed YUV video files as they are stored, one frame at a time or
playing at the clip's frame rate, so that the output of an encoder, a decoder or a camera
pipeline can be checked frame by frame.
When the options, the file's name or its Y4M header give the picture size and the layout
of the samples, the file opens at once; otherwise the parameters dialog asks for them,
preset with what is known.
With
.B \-\-export
it writes frames to picture files instead, with no window.
)";

const char FileSection[] = R"(.SH FILE
.I FILE
is a raw YUV file, headerless frames one after another, or a YUV4MPEG2 (Y4M) file, whose
header gives the size and the layout.
A
.I FILE
of
.B \-
reads standard input, showing the frames as they arrive.
)";

const char ExitStatus[] = R"(.SH EXIT STATUS
.TP
.B 0
Success.
.TP
.B 1
A file could not be read, a frame could not be written, or no OpenGL context could be had
for the window.
.TP
.B 2
A wrong option or value, or one that is missing (such as the picture size of a raw
file to export from).
)";

// arg() replaces all three %1 markers at once and leaves %d alone, since a marker needs a digit.
// The \e prints the shell's continuation backslash; a bare one at the end of the line would make
// roff join the two lines.
const char Examples[] = R"(.SH EXAMPLES
Show a file of NV12 frames, 1920 by 1080:
.PP
.RS 4
.nf
%1 \-s 1920x1080 \-f nv12 clip.yuv
.fi
.RE
.PP
Play frames made by FFmpeg as they arrive on standard input:
.PP
.RS 4
.nf
ffmpeg \-f lavfi \-i testsrc2=size=1280x720:rate=30 \-f rawvideo \e
    \-pix_fmt yuv420p \- | %1 \-s 1280x720 \-f yuv420p \-
.fi
.RE
.PP
Write frames 0 to 9 of a CIF clip to out_0.png up to out_9.png:
.PP
.RS 4
.nf
%1 \-s cif \-f yuv420p \-\-export 0\-9 out_%d.png clip.yuv
.fi
.RE
)";

} // namespace

QString ManualPage()
{
    const QString Program = Roff(QLatin1String(ProgramName));
    // The name is upper-cased after escaping, which leaves \- intact because it holds no letter.
    // The date field is empty, so the page does not change with the day it is made.
    QString Page = QStringLiteral(".TH %1 1 \"\" \"%2 %3\" \"User Commands\"\n")
                       .arg(Program.toUpper(), Program, Roff(ProgramVersion()));
    // Names of layouts and colours are typed as they stand, so none is split across lines.
    Page += QStringLiteral(".nh\n");
    // Tools such as whatis and apropos index this line, and expect the form "name \- summary".
    Page += QStringLiteral(".SH NAME\n%1 \\- %2\n").arg(Program, Roff(QLatin1String(ProgramSummary)));
    Page += QStringLiteral(".SH SYNOPSIS\n.B %1\n[\\fIOPTIONS\\fR] [\\fIFILE\\fR]\n").arg(Program);
    Page += QString::fromUtf8(Description).arg(Program);
    Page += QStringLiteral(".SH OPTIONS\n");
    for (const OptionInfo &Option : PlayerOptions)
        Page += OptionEntry(Option);
    Page += QStringLiteral(".PP\nQt's own options, such as \\fB\\-platform\\fR and \\fB\\-style\\fR, are passed to Qt.\n");
    // These two sections hold no marker, so they are added without arg().
    Page += QString::fromUtf8(FileSection);
    Page += QString::fromUtf8(ExitStatus);
    Page += QString::fromUtf8(Examples).arg(Program);
    return Page;
}
