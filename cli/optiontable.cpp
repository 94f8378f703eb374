/*
 * Turns the option table into text: the spellings of an option, its synopsis, the words its value
 * may take and the whole of --help. HelpText builds on the other functions and walks PlayerOptions
 * in order, so a new entry in the table appears in the help with no change here.
 */
#include "optiontable.h"

#include "colour/colourchoice.h"
#include "stated/filenameparams.h"
#include "layout/yuvlayout.h"

const char ProgramName[] = "ostrel-yuv-player";
const char ProgramSummary[] = "viewer and player for raw YUV video files";

QString ProgramVersion()
{
    return QStringLiteral(OSTREL_VERSION);
}

QStringList OptionSpellings(const OptionInfo &Option)
{
    QStringList Spellings;
    if (Option.Short)
        Spellings << QStringLiteral("-") + QLatin1Char(Option.Short);
    Spellings << QStringLiteral("--") + QLatin1String(Option.Long);
    // Skipping empty parts matters for options without aliases, whose "" would otherwise add an
    // empty spelling. For the size option the result is -s, --size, -video_size.
    return Spellings + QString::fromLatin1(Option.Aliases).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString OptionSynopsis(const OptionInfo &Option)
{
    // The four spaces are as wide as "-s, ", which keeps the long forms in one column.
    QString Text = Option.Short ? QStringLiteral("-%1, ").arg(QLatin1Char(Option.Short)) : QStringLiteral("    ");
    Text += QStringLiteral("--") + QLatin1String(Option.Long);
    // Unused slots of Values are null and are passed over.
    for (const char *Value : Option.Values) {
        if (Value)
            Text += QLatin1Char(' ') + QLatin1String(Value);
    }
    return Text;
}

QStringList ValueWords(ValueKind Kind)
{
    QStringList Words;
    switch (Kind) {
    case ValueKind::Size:
        return SizeNames();
    case ValueKind::PixelFormat:
        for (const LayoutInfo &Layout : Layouts)
            Words << QLatin1String(Layout.FFmpegName);
        return Words;
    case ValueKind::Colours:
        for (const char *Word : ColourChoiceWords)
            Words << QLatin1String(Word);
        return Words;
    default:
        return Words;
    }
}

namespace {

// Text folded into lines of at most Width characters, each after Indent spaces.
QString Folded(const QString &Text, int Indent, int Width)
{
    QString Out, Line;
    for (const QString &Word : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space that would join the word to the line. A word is never split, so one
        // longer than Width gets a line to itself and overruns it.
        if (!Line.isEmpty() && Line.size() + 1 + Word.size() > Width) {
            Out += QString(Indent, QLatin1Char(' ')) + Line + QLatin1Char('\n');
            Line.clear();
        }
        Line += (Line.isEmpty() ? QString() : QStringLiteral(" ")) + Word;
    }
    // The loop writes a line only when the next word does not fit, so the last one is still
    // pending here.
    return Out + QString(Indent, QLatin1Char(' ')) + Line + QLatin1Char('\n');
}

} // namespace

QString HelpText()
{
    QString Text = QStringLiteral("Usage: %1 [OPTIONS] [FILE]\n").arg(QLatin1String(ProgramName));
    Text += QStringLiteral("Ostrel YUV Player %1, %2.\n")
                .arg(ProgramVersion(), QLatin1String(ProgramSummary));
    Text += Folded(QStringLiteral("FILE is a raw YUV file or a Y4M file; - (standard input) or a named pipe is "
                                  "shown live, frame by frame as it arrives. When the options, the file's name or "
                                  "its header give the size and the layout, it opens at once; otherwise the "
                                  "parameters dialog asks, preset with what is known."),
                   0, 79);
    Text += QStringLiteral("\nOptions:\n");
    for (const OptionInfo &Option : PlayerOptions) {
        Text += QStringLiteral("  ") + OptionSynopsis(Option) + QLatin1Char('\n');
        QString Help = QLatin1String(Option.Help);
        // Aliases are stored with spaces and shown with commas: "-pix_fmt -pixel_format" becomes
        // "Also -pix_fmt, -pixel_format."
        if (*Option.Aliases)
            Help += QStringLiteral(" Also ") + QString::fromLatin1(Option.Aliases).replace(QLatin1Char(' '), QStringLiteral(", ")) + QLatin1Char('.');
        // An indent of 8 and a width of 72 keep the folded text within 80 columns.
        Text += Folded(Help, 8, 72);
    }
    Text += QLatin1Char('\n')
        + Folded(QStringLiteral("Layouts (-f): ") + ValueWords(ValueKind::PixelFormat).join(QStringLiteral(", "))
                     + QLatin1Char('.'),
                 0, 79)
        + Folded(QStringLiteral("Colours (-c): ") + ValueWords(ValueKind::Colours).join(QStringLiteral(", "))
                     + QLatin1Char('.'),
                 0, 79)
        + QStringLiteral("Qt's own options (-platform, -style, ...) are passed to Qt.\n");
    return Text;
}
