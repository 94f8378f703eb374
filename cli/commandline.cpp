/*
 * Turns the words typed after the program's name into one CommandLine, or into a one-line message
 * about the first word that cannot be accepted. ParseCommandLine walks the words once, setting
 * aside Qt's own options and the file. It gathers the values of each remaining option, which
 * ReadValues hands to that option's reader. The readers share one Line and return nothing on
 * success or a Failure, at which the parse stops and Line is dropped. ExportFileName is used
 * later, once per frame, and reads a name with the same pattern that ReadExport checked it by.
 */
#include "commandline.h"

#include "colour/colourchoice.h"
#include "input/filepath.h"
#include "optiontable.h"
#include "base/picturelimits.h"
#include "layout/yuvlayout.h"

#include <QRegularExpression>

#include <cmath>

namespace {

using Failure = CommandLineError;

// Qt's own options that take a value, and those that do not; the application object
// reads them, as it would from any Qt program.
const char *const QtOptionsWithValue[] = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                          "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-session",
                                          "-display", "-geometry", "-style", "-stylesheet"};
const char *const QtFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// The array's length is deduced from the argument, so a table can grow without a count to keep in
// step. The whole word must match, case included.
template <size_t N>
bool Lists(const char *const (&Names)[N], const QByteArray &Word)
{
    for (const char *Name : Names) {
        if (Word == Name)
            return true;
    }
    return false;
}

// In quotes, with control characters written out, so a message stays on one line.
QString Quoted(const QString &Value)
{
    QString Text = QStringLiteral("\"");
    for (const QChar Character : Value) {
        // A newline, for example, comes out as the four characters \x0a.
        if (Character.unicode() < 0x20 || Character.unicode() == 0x7f)
            Text += QStringLiteral("\\x%1").arg(Character.unicode(), 2, 16, QLatin1Char('0'));
        else
            Text += Character;
    }
    return Text + QLatin1Char('"');
}

// "-s/--size": how a message names the option.
QString NameOf(const OptionInfo &Option)
{
    const QString Long = QStringLiteral("--") + QLatin1String(Option.Long);
    // An option with no letter has a zero Short and is named by its long form alone.
    return Option.Short ? QStringLiteral("-%1/").arg(QLatin1Char(Option.Short)) + Long : Long;
}

// Accepted finishes the sentence "... is not", so callers pass a noun phrase such as "a frame
// number", usually followed by what to give instead.
Failure Refused(const OptionInfo &Option, const QString &Value, const QString &Accepted)
{
    return {NameOf(Option) + QStringLiteral(": ") + Quoted(Value) + QStringLiteral(" is not ") + Accepted};
}

// The result points into PlayerOptions itself, so there is nothing to free. It is null when no
// spelling equals the word.
const OptionInfo *FindOption(const QByteArray &Word)
{
    for (const OptionInfo &Option : PlayerOptions) {
        if (OptionSpellings(Option).contains(QString::fromUtf8(Word)))
            return &Option;
    }
    return nullptr;
}

// Both tests are needed: the pattern refuses signs and blanks that toInt would let through, and
// toInt refuses digits too large for an int. "+5" fails the first test and "2147483648" the
// second.
std::optional<int> WholeNumber(const QString &Text)
{
    static const QRegularExpression Digits(QStringLiteral("^[0-9]+$"));
    bool Ok = false;
    const int Value = Text.toInt(&Ok);
    if (!Digits.match(Text).hasMatch() || !Ok)
        return std::nullopt;
    return Value;
}

std::optional<Failure> ReadSize(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    // Either the letter x or the multiplication sign may stand between the sides. The text is
    // lowered first, so "1920X1080" matches too.
    static const QRegularExpression Sides(QStringLiteral("^([0-9]+)[x\u00D7]([0-9]+)$"));
    const QString Text = Value.trimmed().toLower();
    std::optional<int> W, H;
    if (const QRegularExpressionMatch Match = Sides.match(Text); Match.hasMatch()) {
        W = WholeNumber(Match.captured(1));
        H = WholeNumber(Match.captured(2));
    } else if (SizeNames().contains(Text)) {
        // ParamsFromFileName is asked only for a text that is, as a whole, one of SizeNames, so
        // words that merely contain a size name are refused.
        const StatedParams Named = ParamsFromFileName(Text);
        W = Named.Width;
        H = Named.Height;
    }
    // A side too large for an int leaves W or H empty and is refused here, before either is
    // dereferenced.
    if (!W || !H || !PictureSizeAllowed(*W, *H))
        return Refused(Option, Value,
                       QStringLiteral("a size: give WxH, each side 1 to %1 (such as 1920x1080), or one of %2")
                           .arg(MaxPictureSide)
                           .arg(SizeNames().join(QStringLiteral(", "))));
    Line.Given.Width = W;
    Line.Given.Height = H;
    return std::nullopt;
}

std::optional<Failure> ReadPixelFormat(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    const QString Text = Value.trimmed();
    for (int Format = 0; Format < YUVFormatCount; ++Format) {
        if (Text.compare(QLatin1String(Layouts[Format].FFmpegName), Qt::CaseInsensitive) == 0
            || Text.compare(QLatin1String(Layouts[Format].Name), Qt::CaseInsensitive) == 0) {
            // The layout is stored as its index in Layouts, so the order of that table gives the
            // number its meaning.
            Line.Given.Format = Format;
            return std::nullopt;
        }
    }
    // The other names a file name may give the layout by: "i420", "yuy2", "420p10".
    const StatedParams Named = ParamsFromFileName(Text);
    // The text must state a layout and nothing else. If a size, rate, matrix or range is also
    // found in it, the value is refused, not partly used.
    if (Named.Format && !Named.Width && !Named.FPS && !Named.Matrix && !Named.Range) {
        Line.Given.Format = Named.Format;
        return std::nullopt;
    }
    return Refused(Option, Value,
                   QStringLiteral("a layout the player reads: give one of %1")
                       .arg(ValueWords(ValueKind::PixelFormat).join(QStringLiteral(", "))));
}

// The ratio nearest Value whose terms are at most Max, from its continued fraction: the
// exact ratio where Value is one of small terms (30000/1001, or 2997/100 for 29.97).
Fraction Approximated(double Value, int64_t Max)
{
    // These are the last two ratios of the continued fraction, Num0/Den0 and then Num1/Den1,
    // starting from 0/1 and 1/0. For 29.97 the terms 29, 1, 32, 3 give 29/1, 30/1, 989/33 and
    // 2997/100.
    int64_t Num0 = 0, Den0 = 1, Num1 = 1, Den1 = 0;
    double Rest = Value;
    for (;;) {
        const double Whole = std::floor(Rest);
        // The check is made in double before any conversion to int64_t, because rounding noise can
        // make the next term enormous once the ratio is practically exact.
        const bool Fits = Whole <= double(Max) && Whole * Num1 + Num0 <= Max && Whole * Den1 + Den0 <= Max;
        if (!Fits) {
            // The largest step that stays within Max may land nearer than the last ratio.
            int64_t Step = Den1 ? (Max - Den0) / Den1 : Max;
            // Num1 is 0 after the first pass when Value is below 1, and Den1 is 0 before it, hence
            // the two guards against dividing by zero.
            Step = std::min(Step, Num1 ? (Max - Num0) / Num1 : Max);
            const Fraction Last{Num1, Den1}, Stepped{Step * Num1 + Num0, Step * Den1 + Den0};
            const auto Error = [Value](Fraction F) { return std::fabs((long double)F.Num / F.Den - Value); };
            // Step must be tested first: with a step of 0, Stepped would be the ratio before the
            // last, whose denominator is 0 on the second pass.
            return Step > 0 && Error(Stepped) < Error(Last) ? Stepped : Last;
        }
        const int64_t Term = int64_t(Whole);
        const int64_t Num2 = Term * Num1 + Num0, Den2 = Term * Den1 + Den0;
        Num0 = Num1, Den0 = Den1, Num1 = Num2, Den1 = Den2;
        // Nothing is left after the whole part, so the ratio is exact, as 25 gives 25/1 on the
        // first pass. Going on would divide by zero in the next statement.
        if (Rest == Whole)
            return {Num1, Den1};
        Rest = 1 / (Rest - Whole);
    }
}

// "25", "29.97", "30000/1001", rounded to whole frames a second for playing, and kept as
// the ratio FFmpeg's -framerate makes of it (terms of at most 1001000) for checksum files.
std::optional<Failure> ReadFrameRate(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    // The part before the slash may have decimals but the part after it may not, so "29.97" and
    // "30000/1001" match while "30/1.001" does not.
    static const QRegularExpression Rate(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(?:/([0-9]+))?$"));
    const QRegularExpressionMatch Match = Rate.match(Value.trimmed());
    double Fps = -1;
    if (Match.hasMatch()) {
        Fps = Match.captured(1).toDouble();
        if (Match.hasCaptured(2)) {
            const double Denominator = Match.captured(2).toDouble();
            // A zero denominator becomes -1, which the range check below refuses like any text
            // that did not match.
            Fps = Denominator > 0 ? Fps / Denominator : -1;
        }
    }
    // Capping at a million keeps lround within the range of long, and a value that is not finite
    // is turned away before it. The limits apply to the rounded rate, so 0.5 passes as 1 and
    // 1000.4 as 1000.
    const long Rounded = std::isfinite(Fps) ? std::lround(std::min(Fps, 1e6)) : -1;
    if (Rounded < 1 || Rounded > 1000)
        return Refused(Option, Value, QStringLiteral("a frame rate from 1 to 1000 (such as 25, 29.97 or 30000/1001)"));
    Line.Given.FPS = int(Rounded);
    // The ratio is made from the unrounded rate: 30000/1001 plays at 30 but keeps its exact terms
    // here.
    Line.Rate = Approximated(Fps, 1001000);
    return std::nullopt;
}

std::optional<Failure> ReadColours(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    const QString Text = Value.trimmed();
    for (const ColourChoiceInfo &Choice : ColourChoices) {
        if (Text.compare(QLatin1String(Choice.Word), Qt::CaseInsensitive) == 0
            || Text.compare(QLatin1String(Choice.Name), Qt::CaseInsensitive) == 0) {
            // All three settings are written together, so a later colours option replaces an
            // earlier one completely.
            Line.ClassicColours = Choice.Classic;
            Line.Given.Matrix = Choice.Matrix;
            Line.Given.Range = Choice.Range;
            return std::nullopt;
        }
    }
    // A part alone, as file names give it ("bt709", "tv"), or both in other words.
    const StatedParams Named = ParamsFromFileName(Text);
    // One of the two may be missing, but a text that also states a size, rate or layout is
    // refused. The missing one is stored as empty, which clears what an earlier colours option had
    // set.
    if ((Named.Matrix || Named.Range) && !Named.Width && !Named.FPS && !Named.Format) {
        Line.ClassicColours = false;
        Line.Given.Matrix = Named.Matrix;
        Line.Given.Range = Named.Range;
        return std::nullopt;
    }
    // Generic, because the matrix and range tables have different row types. The first word of
    // each row stands for it in the message.
    const auto FirstWords = [](const auto &Rows) {
        QStringList Words;
        for (const auto &Row : Rows)
            Words << QLatin1String(Row.Words[0]);
        return Words.join(QStringLiteral(", "));
    };
    return Refused(Option, Value,
                   QStringLiteral("a colour choice: give one of %1, or a matrix (%2) or a range (%3) alone")
                       .arg(ValueWords(ValueKind::Colours).join(QStringLiteral(", ")), FirstWords(ColourMatrices),
                            FirstWords(ColourRanges)));
}

std::optional<Failure> ReadFrame(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    // The result goes into Line before it is checked. That does no harm, since a Failure makes
    // ParseCommandLine return without Line.
    Line.FirstFrame = WholeNumber(Value.trimmed());
    if (!Line.FirstFrame)
        return Refused(Option, Value, QStringLiteral("a frame number (0 for the first frame)"));
    return std::nullopt;
}

// Unlike the other frame numbers this one takes a sign: 3 pairs the file's frame 10 with the
// reference's frame 13, and -3 pairs it with frame 7.
std::optional<Failure> ReadOffset(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    // Far beyond any file's frames, and far enough from int's ends that no sum of frame
    // numbers with it overflows.
    constexpr int MostFrames = 1000000000;
    static const QRegularExpression Signed(QStringLiteral("^[+-]?[0-9]+$"));
    bool Ok = false;
    Line.ReferenceOffset = Value.trimmed().toInt(&Ok);
    if (!Signed.match(Value.trimmed()).hasMatch() || !Ok || std::abs(Line.ReferenceOffset) > MostFrames)
        return Refused(Option, Value, QStringLiteral("a whole number of frames, such as 3 or -3, from -%1 to %1").arg(MostFrames));
    return std::nullopt;
}

std::optional<Failure> ReadOffsetRange(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    // The search's time grows with the range: a thousand frames either way is minutes at 1080p.
    constexpr int MostRange = 1000;
    Line.OffsetRange = WholeNumber(Value.trimmed());
    // Zero is refused as well as anything above the limit. The empty test comes first because the
    // other two dereference the value.
    if (!Line.OffsetRange || *Line.OffsetRange < 1 || *Line.OffsetRange > MostRange)
        return Refused(Option, Value, QStringLiteral("a number of frames from 1 to %1").arg(MostRange));
    return std::nullopt;
}

// "1073741824", "512M", "2G": bytes, or binary kilo-, mega- or gigabytes by their letter.
std::optional<Failure> ReadBuffer(const OptionInfo &Option, const QString &Value, CommandLine &Line)
{
    constexpr qint64 MostBytes = qint64(1) << 50;
    static const QRegularExpression Amount(QStringLiteral("^([0-9]+)([kmg]?)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch Match = Amount.match(Value.trimmed());
    const QString Unit = Match.captured(2).toLower();
    // The letter's place in "kmg" gives the shift: k is 10, m is 20, g is 30. No letter needs its
    // own case, because indexOf finds an empty string at 0 and plain bytes would be taken for
    // kilobytes.
    const int Shift = Unit.isEmpty() ? 0 : 10 * int(QStringLiteral("kmg").indexOf(Unit) + 1);
    bool Ok = false;
    const qint64 Count = Match.captured(1).toLongLong(&Ok);
    // The limit is shifted down instead of the count up, so the comparison cannot overflow. With G
    // the largest count is 1048576, and the shift that follows stays within 2 to the power 50.
    if (!Match.hasMatch() || !Ok || Count < 1 || Count > MostBytes >> Shift)
        return Refused(Option, Value,
                       QStringLiteral("a memory size: a whole number of bytes, or of K, M or G (such as 512M or 2G), "
                                      "from 1 byte to %1G")
                           .arg(MostBytes >> 30));
    Line.Buffer = Count << Shift;
    return std::nullopt;
}

// "%d" or "%05d" where the frame number goes; "%%" for a percent sign. Null for a name with
// no number in it, "" for one with a sequence it cannot take.
const QRegularExpression &NumberPattern()
{
    // The order of the alternatives matters: "%%" is tried first, so "%%d" is a percent sign
    // followed by a plain d. Only one digit from 1 to 9 may follow the 0, and it is captured as
    // the width. The last alternative catches any other sequence, such as the "%5" of "%5d" or a %
    // at the end, so that ReadExport can refuse it.
    static const QRegularExpression Pattern(QStringLiteral("%(?:%|(?:0([1-9]))?d|.?)"));
    return Pattern;
}

std::optional<Failure> ReadExport(const OptionInfo &Option, const QString &Frames, const QString &Output,
                                  CommandLine &Line)
{
    ExportRequest Request;
    static const QRegularExpression Span(QStringLiteral("^([0-9]+)(?:-([0-9]+))?$"));
    // Counts the frames over all parts, 11 for "0-9,20", to decide whether the name needs a number
    // in it. A frame listed twice counts twice.
    long long Count = 0;
    for (const QString &Part : Frames.split(QLatin1Char(','))) {
        const QRegularExpressionMatch Match = Span.match(Part.trimmed());
        const std::optional<int> First = Match.hasMatch() ? WholeNumber(Match.captured(1)) : std::nullopt;
        // A lone N becomes the span N to N. An M too large for an int gives an empty Last, which
        // is refused, not replaced by First.
        const std::optional<int> Last = Match.hasCaptured(2) ? WholeNumber(Match.captured(2)) : First;
        if (!First || !Last || *Last < *First)
            return Refused(Option, Frames, QStringLiteral("a list of frames: give N, N-M or a list of them (0-9,20)"));
        Request.Frames << FrameSpan{*First, *Last};
        Count += *Last - *First + 1;
    }
    const std::optional<PictureType> Type = PictureTypeOfName(Output);
    if (!Type)
        return Refused(Option, Output, QStringLiteral("a picture file name: it must end in .bmp or .png"));
    int Numbers = 0;
    for (auto Matches = NumberPattern().globalMatch(Output); Matches.hasNext();) {
        const QString Sequence = Matches.next().captured();
        if (Sequence == QLatin1String("%%"))
            continue;
        // Of the sequences the pattern can match, only %d and %0Nd end in d, so this turns away
        // all the rest.
        if (!Sequence.endsWith(QLatin1Char('d')))
            return Refused(Option, Output,
                           QStringLiteral("a name pattern: a %, as %d or %05d, stands for the frame number, and %% for "
                                          "a percent sign"));
        ++Numbers;
    }
    // Without a number, several frames would all get the same file name. A single frame may have a
    // plain name.
    if (Count > 1 && Numbers == 0)
        return Refused(Option, Output,
                       QStringLiteral("a name for several frames: put %d (or %05d) where the frame number goes"));
    Request.Output = Output;
    Request.Type = *Type;
    Line.Export = Request;
    return std::nullopt;
}

// Bytes must hold exactly as many values as the option takes, which ParseCommandLine sees to; the
// cases index it unchecked. Paths are made from the raw bytes with PathFromBytes, while other
// values are read as UTF-8 text.
std::optional<Failure> ReadValues(const OptionInfo &Option, const QList<QByteArray> &Bytes, CommandLine &Line)
{
    QStringList Values;
    for (const QByteArray &Value : Bytes)
        Values << QString::fromUtf8(Value);
    switch (Option.Id) {
    case OptionId::Size:
        return ReadSize(Option, Values[0], Line);
    case OptionId::PixelFormat:
        return ReadPixelFormat(Option, Values[0], Line);
    case OptionId::FrameRate:
        return ReadFrameRate(Option, Values[0], Line);
    case OptionId::Colours:
        return ReadColours(Option, Values[0], Line);
    case OptionId::Frame:
        return ReadFrame(Option, Values[0], Line);
    case OptionId::Buffer:
        return ReadBuffer(Option, Values[0], Line);
    case OptionId::Export:
        return ReadExport(Option, Values[0], PathFromBytes(Bytes[1]), Line);
    case OptionId::Compare:
        // Kept as typed, like the file itself, and not turned into a path here.
        Line.Reference = Bytes[0];
        break;
    case OptionId::Report:
        Line.Report = PathFromBytes(Bytes[0]);
        break;
    case OptionId::NoSSIM:
        Line.SSIM = false;
        break;
    case OptionId::Md5:
        Line.Md5 = PathFromBytes(Bytes[0]);
        break;
    case OptionId::CheckMd5:
        Line.ChecksumList = PathFromBytes(Bytes[0]);
        break;
    case OptionId::CompareOffset:
        return ReadOffset(Option, Values[0], Line);
    case OptionId::FindOffset:
        Line.FindOffset = true;
        break;
    case OptionId::OffsetRange:
        return ReadOffsetRange(Option, Values[0], Line);
    case OptionId::Help:
        Line.Help = true;
        break;
    case OptionId::Version:
        Line.Version = true;
        break;
    case OptionId::Play:
        Line.Play = true;
        break;
    case OptionId::ActualSize:
        Line.ActualSize = true;
        break;
    }
    return std::nullopt;
}

// The value names in the option table double as the count: a null entry means no such value,
// giving 0, 1 or 2.
int ValueCount(const OptionInfo &Option)
{
    return (Option.Values[0] ? 1 : 0) + (Option.Values[1] ? 1 : 0);
}

} // namespace

std::variant<CommandLine, CommandLineError> ParseCommandLine(const QList<QByteArray> &Arguments)
{
    CommandLine Line;
    bool OptionsEnded = false;
    for (qsizetype i = 0; i < Arguments.size(); ++i) {
        QByteArray Word = Arguments[i];
        // A lone "-" is a file, standard input, and after "--" every word is one, so a name that
        // begins with a dash can be given.
        const bool IsOption = !OptionsEnded && Word.startsWith('-') && Word != "-";
        if (!IsOption) {
            if (Line.File)
                return Failure{QStringLiteral("one FILE at most: %1 is a second").arg(Quoted(ReadablePath(PathFromBytes(Word))))};
            Line.File = Word;
            continue;
        }
        if (Word == "--") {
            OptionsEnded = true;
            continue;
        }
        // Qt's words are looked up before the player's own, so a spelling in both tables would go
        // to Qt. They are only collected here, in order, for the application object.
        if (Lists(QtOptionsWithValue, Word) || Lists(QtFlags, Word)) {
            Line.QtArguments << Word;
            if (Lists(QtOptionsWithValue, Word)) {
                if (i + 1 >= Arguments.size())
                    return Failure{QString::fromUtf8(Word) + QStringLiteral(" needs a value (it is Qt's own option)")};
                // The next word is taken whatever it looks like, and moving i past it keeps it
                // from being read as an option or the file.
                Line.QtArguments << Arguments[++i];
            }
            continue;
        }
        // "--size=1920x1080" carries its first value.
        QList<QByteArray> Values;
        // Only words with two dashes are split, at the first "=", so the value may hold more of
        // them. "--size=" gives an empty value, which still counts as given.
        if (const qsizetype Equals = Word.indexOf('='); Word.startsWith("--") && Equals > 0) {
            Values << Word.mid(Equals + 1);
            Word.truncate(Equals);
        }
        const OptionInfo *Option = FindOption(Word);
        if (!Option)
            return Failure{QStringLiteral("unknown option %1; %2 --help lists the options")
                               .arg(Quoted(QString::fromUtf8(Word)), QLatin1String(ProgramName))};
        const int Needed = ValueCount(*Option);
        // At most one value can have come from "=", so this is true only for an option that takes
        // none.
        if (Values.size() > Needed)
            return Failure{NameOf(*Option) + QStringLiteral(" takes no value")};
        // Values still wanted come from the words that follow, even ones starting with a dash,
        // which lets "--compare-offset -3" work. "--export=0-9 out%d.png" takes its first value
        // from the "=" and its second from here.
        while (Values.size() < Needed) {
            if (i + 1 >= Arguments.size())
                return Failure{NameOf(*Option) + QStringLiteral(" needs ") + QLatin1String(Option->Values[Values.size()])
                               + QStringLiteral("; see --help")};
            Values << Arguments[++i];
        }
        // Options are applied in the order typed, so when one with a value is repeated the last
        // one holds.
        if (const std::optional<Failure> Fault = ReadValues(*Option, Values, Line))
            return *Fault;
    }
    return Line;
}

// Expects a Pattern that ReadExport accepted: any match other than "%%" is replaced by the number.
// For frame 7, "a%%_%03d.png" becomes "a%_007.png".
QString ExportFileName(const QString &Pattern, int Frame)
{
    QString Name;
    qsizetype From = 0;
    for (auto Matches = NumberPattern().globalMatch(Pattern); Matches.hasNext();) {
        const QRegularExpressionMatch Match = Matches.next();
        // Copies the plain text between the previous match and this one; what follows the last
        // match is added on return.
        Name += Pattern.mid(From, Match.capturedStart() - From);
        From = Match.capturedEnd();
        if (Match.captured() == QLatin1String("%%"))
            Name += QLatin1Char('%');
        else
            Name += QStringLiteral("%1").arg(Frame, Match.captured(1).toInt(), 10, QLatin1Char('0'));
    }
    return Name + Pattern.mid(From);
}
