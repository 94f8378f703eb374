#include "stated/y4mformat.h"

#include "base/picturelimits.h"

#include <QByteArray>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view Magic("YUV4MPEG2 ", Y4MSignatureBytes);
constexpr std::string_view FrameTag("FRAME", 5);

constexpr int MaxFPS = 1000;

// The terms of a frame rate are read up to what 32-bit rationals hold, as other tools
// write them; rounding them to whole frames per second then fits 64-bit arithmetic.
constexpr int64_t MaxRateTerm = INT_MAX;

// Field values quoted in messages are cut to this many bytes.
constexpr size_t MaxQuotedBytes = 32;

QString Refusal(const QString &What)
{
    return QStringLiteral("Cannot open this Y4M file: %1.").arg(What);
}

// A field as the message shows it: bytes outside printable ASCII (NUL, control, UTF-8
// pieces) become '?', and a long one is cut, so any header makes a readable sentence.
QString Quoted(std::string_view Field)
{
    QByteArray Shown;
    for (const char c : Field.substr(0, MaxQuotedBytes))
        Shown += (c > ' ' && c < 127) ? c : '?';
    if (Field.size() > MaxQuotedBytes)
        Shown += "...";
    return QString::fromLatin1(Shown);
}

enum class Number { Ok, Malformed, TooLarge };

// Decimal digits only: no sign, no spaces. Digits are checked before any value is formed,
// and the value stops at Limit, so no length of digits can wrap.
Number ReadNumber(std::string_view Digits, int64_t Limit, int64_t &Value)
{
    if (Digits.empty() || !std::all_of(Digits.begin(), Digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Number::Malformed;
    Value = 0;
    for (const char c : Digits) {
        Value = Value * 10 + (c - '0');
        if (Value > Limit)
            return Number::TooLarge;
    }
    return Number::Ok;
}

// A width or height field: its letter, then 1..MaxPictureSide.
bool ReadSide(std::string_view Field, int &Side)
{
    int64_t Value = 0;
    if (ReadNumber(Field.substr(1), MaxPictureSide, Value) != Number::Ok || Value < 1)
        return false;
    Side = int(Value);
    return true;
}

// A frame rate field "Fnum:den", rounded to the nearest whole rate (halves up) and held to
// 1..MaxFPS: a rate below half a frame per second still plays, at one. Without a colon
// the denominator is empty, so malformed.
QString ReadRate(std::string_view Field, int &FPS, Fraction &Rate)
{
    const std::string_view Ratio = Field.substr(1);
    const size_t Colon = std::min(Ratio.find(':'), Ratio.size());
    const std::string_view NumText = Ratio.substr(0, Colon);
    const std::string_view DenText = Ratio.substr(std::min(Colon + 1, Ratio.size()));
    int64_t Num = 0;
    int64_t Den = 0;
    const Number NumRead = ReadNumber(NumText, MaxRateTerm, Num);
    const Number DenRead = ReadNumber(DenText, MaxRateTerm, Den);
    if (NumRead == Number::Malformed || DenRead == Number::Malformed || (NumRead == Number::Ok && Num == 0)
        || (DenRead == Number::Ok && Den == 0))
        return QStringLiteral("frame rate %1 is not a ratio of two positive whole numbers").arg(Quoted(Field));
    if (NumRead == Number::TooLarge || DenRead == Number::TooLarge)
        return QStringLiteral("frame rate %1 has a number larger than %2")
            .arg(Quoted(Field), QString::number(MaxRateTerm));
    const int64_t Rounded = (2 * Num + Den) / (2 * Den);
    FPS = int(std::clamp<int64_t>(Rounded, 1, MaxFPS));
    Rate = Fraction{Num, Den}.Reduced();
    return QString();
}

// "Anum:den", the pixels' aspect; one that is not two whole numbers leaves it unstated, as
// the aspect changes nothing shown. 0:0 means unknown, as 0/1 does.
void ReadAspect(std::string_view Field, Fraction &Aspect)
{
    const std::string_view Ratio = Field.substr(1);
    const size_t Colon = std::min(Ratio.find(':'), Ratio.size());
    int64_t Num = 0;
    int64_t Den = 0;
    if (ReadNumber(Ratio.substr(0, Colon), MaxRateTerm, Num) != Number::Ok
        || ReadNumber(Ratio.substr(std::min(Colon + 1, Ratio.size())), MaxRateTerm, Den) != Number::Ok)
        return;
    Aspect = Den == 0 ? Fraction{0, 1} : Fraction{Num, Den};
}

QString ReadColourSpace(std::string_view Field, int &Format)
{
    const std::string_view Name = Field.substr(1);
    if (Name.empty())
        return QStringLiteral("the header gives an empty colour space (C)");
    // The colour spaces whose samples the player lays out, as the layout table names them;
    // every other one is refused by name.
    for (int Known = 0; Known < YUVFormatCount; ++Known) {
        for (const std::string_view Named : NamesIn(Layouts[Known].Y4MNames)) {
            if (Named == Name) {
                Format = Known;
                return QString();
            }
        }
    }
    return QStringLiteral("colour space %1 is not supported").arg(Quoted(Name));
}

// "XCOLORRANGE=FULL" or "XCOLORRANGE=LIMITED", as other tools write the range; any other
// value leaves it unstated.
void ReadExtension(std::string_view Field, Y4MStream &Stream)
{
    constexpr std::string_view RangeField("XCOLORRANGE=");
    if (Field.substr(0, RangeField.size()) != RangeField)
        return;
    for (const ColourRangeInfo &Range : ColourRanges) {
        if (Field.substr(RangeField.size()) == Range.Y4MName)
            Stream.Range = Range.Range;
    }
}

// Reads one field into Stream; an empty string when it is accepted. Fields other than W, H,
// F, C and the colour range (interlacing, aspect, comments, anything newer) do not change
// what is shown; the aspect is kept for checksum files. A field given twice counts as given last.
QString ReadField(std::string_view Field, Y4MStream &Stream, bool &HasWidth, bool &HasHeight)
{
    const auto BadSide = [Field](const char *Side) {
        // One arg() call for all three, so a marker inside the field is never replaced.
        return QStringLiteral("%1 %2 is not a whole number from 1 to %3")
            .arg(QLatin1String(Side), Quoted(Field), QString::number(MaxPictureSide));
    };
    switch (Field.front()) {
    case 'W':
        HasWidth = ReadSide(Field, Stream.Width);
        return HasWidth ? QString() : BadSide("width");
    case 'H':
        HasHeight = ReadSide(Field, Stream.Height);
        return HasHeight ? QString() : BadSide("height");
    case 'F':
        return ReadRate(Field, Stream.FPS, Stream.Rate);
    case 'A':
        ReadAspect(Field, Stream.Aspect);
        return QString();
    case 'C':
        return ReadColourSpace(Field, Stream.Format);
    case 'X':
        ReadExtension(Field, Stream);
        return QString();
    default:
        return QString();
    }
}

} // namespace

ChromaRounding ChromaRoundingOf(const std::optional<Y4MStream> &Header)
{
    return Header ? ChromaRounding::Up : ChromaRounding::Down;
}

int FrameSampleBytes(const Y4MStream &Stream)
{
    return MakeFrameLayout(Stream.Width, Stream.Height, Stream.Format, ChromaRounding::Up).FrameBytes;
}

bool StartsAsY4M(const char *Data, size_t Size)
{
    return Size >= Magic.size() && std::string_view(Data, Magic.size()) == Magic;
}

Result<Y4MStream> ParseY4MHeader(const char *Data, size_t Size)
{
    if (!StartsAsY4M(Data, Size)) {
        return Failure(Refusal(QStringLiteral("it does not start with YUV4MPEG2")));
    }
    const size_t Span = std::min<size_t>(Size, MaxY4MLineBytes);
    const auto *End = static_cast<const char *>(memchr(Data, '\n', Span));
    if (!End) {
        // Fewer bytes than the bound means the file itself ended.
        return Failure(Refusal(Span == MaxY4MLineBytes
                                   ? QStringLiteral("the header does not end within %1 bytes").arg(MaxY4MLineBytes)
                                   : QStringLiteral("the file ends inside its header")));
    }

    Y4MStream Stream;
    bool HasWidth = false;
    bool HasHeight = false;
    // Fields follow single spaces; runs of spaces and a trailing space leave empty pieces,
    // which are passed over.
    std::string_view Rest(Data + Magic.size(), size_t(End - Data) - Magic.size());
    while (!Rest.empty()) {
        const size_t Space = std::min(Rest.find(' '), Rest.size());
        const std::string_view Field = Rest.substr(0, Space);
        Rest.remove_prefix(std::min(Space + 1, Rest.size()));
        if (Field.empty())
            continue;
        const QString Error = ReadField(Field, Stream, HasWidth, HasHeight);
        if (!Error.isEmpty())
            return Failure(Refusal(Error));
    }
    if (!HasWidth || !HasHeight) {
        return Failure(Refusal(!HasWidth ? QStringLiteral("the header gives no width (W)")
                                         : QStringLiteral("the header gives no height (H)")));
    }
    // The header names no matrix, so it is taken as players take it for the picture.
    if (Stream.Range)
        Stream.Matrix = PresumedMatrix(Stream.Height, SampleBits(Stream.Format));
    Stream.HeaderBytes = int(End - Data) + 1;
    return Stream;
}

int Y4MFrameLineBytes(const char *Data, size_t Size)
{
    const size_t Span = std::min<size_t>(Size, MaxY4MLineBytes);
    // Parameters, if any, follow a space after the tag.
    if (Span <= FrameTag.size() || std::string_view(Data, FrameTag.size()) != FrameTag
        || (Data[FrameTag.size()] != '\n' && Data[FrameTag.size()] != ' '))
        return -1;
    const auto *End = static_cast<const char *>(memchr(Data + FrameTag.size(), '\n', Span - FrameTag.size()));
    return End ? int(End - Data) + 1 : -1;
}
