#include "stated/filenameparams.h"

#include "base/picturelimits.h"
#include "layout/yuvlayout.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSize>
#include <QStringList>

#include <algorithm>

namespace {

// One parameter as the name states it. A name that says two different things about it
// says nothing we could trust.
template <typename T>
class Statement
{
public:
    void Add(const T &Value)
    {
        if (!Stated)
            Stated = Value;
        else if (!(*Stated == Value))
            Contradicted = true;
    }
    bool Made() const { return Stated.has_value(); }
    bool Conflicting() const { return Contradicted; }
    std::optional<T> Agreed() const { return Contradicted ? std::nullopt : Stated; }

private:
    std::optional<T> Stated;
    bool Contradicted = false;
};

// How the samples of a frame are arranged, apart from how densely chroma is sampled.

// The layout is stated in parts: "420" gives the subsampling, "p10" or "10bit" the sample
// size, "nv12" both an arrangement and its subsampling.
struct LayoutStatements {
    Statement<int> Subsampling; // YUV420, YUV422, YUV444, YUV411, YUV440 or YUV400
    Statement<Arrangement> Order;
    Statement<int> Depth; // bits per sample
    Statement<bool> BigEndian;
    Statement<int> Named; // a layout named whole: "p010", "yv12", "rgb24"
    bool Unshowable = false;  // a layout the player has no code for
};

// The names given to the sample sizes in use; not every one is a layout the player shows.
bool IsSampleSize(int Bits)
{
    return Bits == 8 || Bits == 9 || Bits == 10 || Bits == 12 || Bits == 14 || Bits == 16;
}

int SubsamplingCode(const QString &Digits)
{
    static const QHash<QString, int> Codes = {
        {QStringLiteral("420"), YUV420}, {QStringLiteral("422"), YUV422}, {QStringLiteral("444"), YUV444},
        {QStringLiteral("400"), YUV400}, {QStringLiteral("411"), YUV411}, {QStringLiteral("440"), YUV440},
    };
    return Codes.value(Digits, -1);
}

// Records a sample size with its byte order, if any.
bool AddSampleSize(const QString &Bits, const QString &ByteOrder, LayoutStatements &Layout)
{
    const int Size = Bits.toInt();
    if (!IsSampleSize(Size))
        return false;
    Layout.Depth.Add(Size);
    if (!ByteOrder.isEmpty())
        Layout.BigEndian.Add(ByteOrder == QLatin1String("be"));
    return true;
}

// The later layouts by their own names ("p010le", "yv12", "rgb24"), and without the "le" of
// a little-endian one ("p010", "gbrp10").
const QHash<QString, int> &LayoutNames()
{
    static const QHash<QString, int> Names = [] {
        QHash<QString, int> Found;
        for (int Format = YUV400 + 1; Format < YUVFormatCount; ++Format) {
            const QString Name = QString::fromLatin1(Layouts[Format].FFmpegName);
            Found.insert(Name, Format);
            if (Name.endsWith(QLatin1String("le")))
                Found.insert(Name.chopped(2), Format);
        }
        return Found;
    }();
    return Names;
}

// The words of the layout table that state a layout's chroma and arrangement ("nv12",
// "yuy2", "y800"), leaving its depth and byte order to other words.
const QHash<QString, int> &LayoutWords()
{
    static const QHash<QString, int> Words = [] {
        QHash<QString, int> Found;
        for (int Format = 0; Format < YUVFormatCount; ++Format)
            for (const std::string_view Word : NamesIn(Layouts[Format].Words))
                Found.insert(QString::fromLatin1(Word.data(), int(Word.size())), Format);
        return Found;
    }();
    return Words;
}

// The subsampling a name states for a layout: luma alone is stated as its own ("gray").
int StatedSubsampling(const LayoutInfo &Info)
{
    return Info.Samples == Arrangement::LumaOnly ? int(YUV400) : Info.Subsampling;
}

// True when Word is about the layout: "420", "i420", "yuv420p10le", "10bit", "nv12", "gray"...
bool ReadLayoutWord(const QString &Word, LayoutStatements &Layout)
{
    // Common layouts that would otherwise pass for one we show: YV24 has V before U, P210
    // is NV16 with 10-bit samples in 16-bit words, and so on.
    static const QSet<QString> UnshowableNames = {
        QStringLiteral("yv24"), QStringLiteral("nv61"), QStringLiteral("nv42"),
        QStringLiteral("p210"), QStringLiteral("p216"), QStringLiteral("y210"),
        QStringLiteral("yvyu"), QStringLiteral("vyuy"), QStringLiteral("rgb"),
        QStringLiteral("bgr"),
    };
    // "420", "yuv420", "i420", "yuv420p", "yuvj422p", "yuv420p10le". The prefix or the p
    // make 4:1:1, 4:1:0 and 4:4:0 layouts too; a bare number of those is no layout at all.
    static const QRegularExpression Planar(QStringLiteral(
        "^(yuvj?|i)?(400|410|411|420|422|440|444)(?:(p)([0-9]+)?(le|be)?)?$"));
    // "10bit", "10bits", "10b", "10le", "p10", "p10le".
    static const QRegularExpression SampleSize(
        QStringLiteral("^(?:([1-9][0-9]?)(?:bits?|b|(le|be))|p([1-9][0-9]?)(le|be)?)$"));
    // "gray", "grey", "gray8", "gray10le".
    static const QRegularExpression Gray(QStringLiteral("^gr[ae]y(?:([1-9][0-9]?)(le|be)?)?$"));

    if (UnshowableNames.contains(Word)) {
        Layout.Unshowable = true;
        return true;
    }
    if (const auto Found = LayoutNames().constFind(Word); Found != LayoutNames().constEnd()) {
        Layout.Named.Add(*Found);
        return true;
    }
    if (Word == QLatin1String("be") || Word == QLatin1String("le")) {
        Layout.BigEndian.Add(Word == QLatin1String("be"));
        return true;
    }
    if (const auto Found = LayoutWords().constFind(Word); Found != LayoutWords().constEnd()) {
        const LayoutInfo &Info = Layouts[*Found];
        Layout.Subsampling.Add(StatedSubsampling(Info));
        // Luma alone is stated as its subsampling and nothing more.
        if (Info.Samples != Arrangement::LumaOnly)
            Layout.Order.Add(Info.Samples);
        return true;
    }
    if (const QRegularExpressionMatch Match = Planar.match(Word); Match.hasMatch()) {
        const int Code = SubsamplingCode(Match.captured(2));
        const bool Bare = !Match.hasCaptured(1) && !Match.hasCaptured(3);
        if (Bare && (Code < 0 || Code == YUV411 || Code == YUV440))
            return false;
        if (Code < 0)
            Layout.Unshowable = true;
        else
            Layout.Subsampling.Add(Code);
        // "yuv422" also heads packed names ("yuv422_yuyv"); "yuv422p" and "i422" are planar.
        if (Match.hasCaptured(3) || Match.captured(1) == QLatin1String("i"))
            Layout.Order.Add(Arrangement::Planar);
        if (Match.hasCaptured(4) && !AddSampleSize(Match.captured(4), Match.captured(5), Layout))
            Layout.Unshowable = true;
        return true;
    }
    if (const QRegularExpressionMatch Match = SampleSize.match(Word); Match.hasMatch()) {
        return Match.hasCaptured(1) ? AddSampleSize(Match.captured(1), Match.captured(2), Layout)
                                    : AddSampleSize(Match.captured(3), Match.captured(4), Layout);
    }
    if (const QRegularExpressionMatch Match = Gray.match(Word); Match.hasMatch()) {
        Layout.Subsampling.Add(YUV400);
        if (Match.hasCaptured(1) && !AddSampleSize(Match.captured(1), Match.captured(2), Layout))
            Layout.Unshowable = true;
        return true;
    }
    return false;
}

// Whether a statement, where made, says the same as Value.
template <typename T>
bool Allows(const Statement<T> &Made, const T &Value)
{
    return !Made.Made() || Made.Agreed() == Value;
}

// The layout named whole, where every other statement agrees with it.
std::optional<int> NamedFormat(const LayoutStatements &Layout)
{
    const int Format = *Layout.Named.Agreed();
    const LayoutInfo &Info = Layouts[Format];
    if (!Allows(Layout.Subsampling, StatedSubsampling(Info)) || !Allows(Layout.Order, Info.Samples)
        || !Allows(Layout.Depth, Info.Bits) || (Info.Bits > 8 && !Allows(Layout.BigEndian, Info.BigEndian)))
        return std::nullopt;
    return Format;
}

std::optional<int> StatedFormat(const LayoutStatements &Layout)
{
    if (Layout.Unshowable || Layout.Subsampling.Conflicting() || Layout.Order.Conflicting()
        || Layout.Depth.Conflicting() || Layout.BigEndian.Conflicting() || Layout.Named.Conflicting())
        return std::nullopt;
    if (Layout.Named.Made())
        return NamedFormat(Layout);
    const int Depth = Layout.Depth.Agreed().value_or(8);
    // "10bit" alone is the common 10-bit layout.
    if (!Layout.Subsampling.Made() && Depth == 8)
        return std::nullopt;
    const int Subsampling = Layout.Subsampling.Agreed().value_or(YUV420);

    const Arrangement Samples = Layout.Order.Agreed().value_or(Arrangement::Planar);
    const bool BigEndian = Depth > 8 && Layout.BigEndian.Agreed().value_or(false);
    // Luma alone is stated as its own subsampling ("gray").
    if (Subsampling == YUV400)
        return FindLayout(Arrangement::LumaOnly, YUV420, Depth, BigEndian);
    return FindLayout(Samples, Subsampling, Depth, BigEndian);
}

// The colours are stated in parts, the matrix ("bt709") apart from the range ("tv").
struct ColourStatements {
    Statement<ColourMatrix> Matrix;
    Statement<ColourRange> Range;
};

// Whether Word is one of a row's words.
bool AmongWords(const QString &Word, const std::array<const char *, 3> &Words)
{
    for (const char *Known : Words) {
        if (Known && Word == QLatin1String(Known))
            return true;
    }
    return false;
}

// True when Word is about the colours: "bt709", "rec2020", "601", "full", "tv"... Previous is
// the word before it, so that "bt.2020" and "rec_2020" are read as one name.
bool ReadColourWord(const QString &Word, const QString &Previous, ColourStatements &Colours)
{
    const bool AfterPrefix = std::any_of(std::begin(MatrixNumberPrefixes), std::end(MatrixNumberPrefixes),
                                         [&](const char *Prefix) { return Previous == QLatin1String(Prefix); });
    for (const ColourMatrixInfo &Matrix : ColourMatrices) {
        if (AmongWords(Word, Matrix.Words)
            || (AfterPrefix && Matrix.NumberAfterPrefix && Word == QLatin1String(Matrix.NumberAfterPrefix))) {
            Colours.Matrix.Add(Matrix.Matrix);
            return true;
        }
    }
    for (const ColourRangeInfo &Range : ColourRanges) {
        if (AmongWords(Word, Range.Words)) {
            Colours.Range.Add(Range.Range);
            return true;
        }
    }
    return false;
}

// A rate as the name writes it ("50", "29.97"), rounded to whole frames a second.
std::optional<int> RateFrom(const QString &Number)
{
    bool Ok = false;
    const double Rate = Number.toDouble(&Ok);
    if (!Ok || Rate < 1 || Rate > 1000)
        return std::nullopt;
    return qRound(Rate);
}

// The number after the p of "1080p50" counts frames. After an i it counts fields, two to
// each frame of the file ("1080i50" is 25 frames a second), unless it is a frame rate
// itself, as in "1080i25": interlaced material has no frame rate above 30.
std::optional<int> ScanRate(const QString &Scan, const QString &Number)
{
    const std::optional<int> Rate = RateFrom(Number);
    if (!Rate || Scan == QLatin1String("p") || *Rate <= 30)
        return Rate;
    if (*Rate % 2 != 0)
        return std::nullopt;
    return *Rate / 2;
}

// Sizes with a name of their own: "cif", "vga".
const QHash<QString, QSize> &FormatSizes()
{
    static const QHash<QString, QSize> Sizes = {
        {QStringLiteral("sqcif"), QSize(128, 96)},  {QStringLiteral("qcif"), QSize(176, 144)},
        {QStringLiteral("cif"), QSize(352, 288)},   {QStringLiteral("4cif"), QSize(704, 576)},
        {QStringLiteral("16cif"), QSize(1408, 1152)}, {QStringLiteral("qvga"), QSize(320, 240)},
        {QStringLiteral("vga"), QSize(640, 480)},
    };
    return Sizes;
}

// Sizes named by their height and scan: "720p", "1080i". Other heights with a p ("480p",
// "576p") come with more than one width, so they name no size.
const QHash<QString, QSize> &ScanSizes()
{
    static const QHash<QString, QSize> Sizes = {
        {QStringLiteral("720p"), QSize(1280, 720)},   {QStringLiteral("1080p"), QSize(1920, 1080)},
        {QStringLiteral("1080i"), QSize(1920, 1080)}, {QStringLiteral("2160p"), QSize(3840, 2160)},
        {QStringLiteral("4320p"), QSize(7680, 4320)},
    };
    return Sizes;
}

// "cif", "720p", "1080i50", "2160p60".
std::optional<QSize> ReadNamedSize(const QString &Word, Statement<int> &Rate)
{
    static const QRegularExpression HeightAndRate(QStringLiteral("^([0-9]+([pi]))([0-9]+)?$"));

    if (const auto Found = FormatSizes().constFind(Word); Found != FormatSizes().constEnd())
        return *Found;
    const QRegularExpressionMatch Match = HeightAndRate.match(Word);
    if (!Match.hasMatch())
        return std::nullopt;
    const auto Found = ScanSizes().constFind(Match.captured(1));
    if (Found == ScanSizes().constEnd())
        return std::nullopt;
    if (Match.hasCaptured(3)) {
        if (const std::optional<int> Stated = ScanRate(Match.captured(2), Match.captured(3)))
            Rate.Add(*Stated);
    }
    return *Found;
}

// "1920x1080", "foreman352x288", "1920x1080p50". The sides are whole digit runs, so
// "99999x1080" is no size rather than 9999 x 1080. True when Word holds a size the player
// allows.
bool ReadExplicitSizes(const QString &Word, Statement<QSize> &Size, Statement<int> &Rate)
{
    static const QRegularExpression Sides(QStringLiteral("([0-9]+)x([0-9]+)(?:([pi])([0-9]+)$)?"));

    bool Found = false;
    for (auto Matches = Sides.globalMatch(Word); Matches.hasNext();) {
        const QRegularExpressionMatch Match = Matches.next();
        bool WidthOk = false;
        bool HeightOk = false;
        // toInt fails on numbers past an int, so long digit runs are simply not sizes.
        const int W = Match.captured(1).toInt(&WidthOk);
        const int H = Match.captured(2).toInt(&HeightOk);
        if (!WidthOk || !HeightOk || !PictureSizeAllowed(W, H))
            continue;
        Found = true;
        Size.Add(QSize(W, H));
        if (Match.hasCaptured(3)) {
            if (const std::optional<int> Stated = ScanRate(Match.captured(3), Match.captured(4)))
                Rate.Add(*Stated);
        }
    }
    return Found;
}

// "50fps", "25hz", "29.97fps".
std::optional<int> ReadRateWithUnit(const QString &Word)
{
    static const QRegularExpression WithUnit(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)(?:fps|hz)$"));
    const QRegularExpressionMatch Match = WithUnit.match(Word);
    return Match.hasMatch() ? RateFrom(Match.captured(1)) : std::nullopt;
}

// A plain number is a rate only right after the size, as in "_1920x1080_50". A leading
// zero marks a take or sequence number ("_001").
std::optional<int> ReadPlainRate(const QString &Word)
{
    static const QRegularExpression Plain(QStringLiteral("^[1-9][0-9]*(?:\\.[0-9]+)?$"));
    return Plain.match(Word).hasMatch() ? RateFrom(Word) : std::nullopt;
}

// The last path component without its extension, in lower case, cut into words of ASCII
// letters and digits. The multiplication sign joins a size's sides as an x does, and a
// decimal number stays whole, so that "59.94fps" is not read as 94.
QStringList NameWords(const QString &Name)
{
    QString Base = Name.mid(Name.lastIndexOf(QLatin1Char('/')) + 1).toLower();
    // An extension starts with a letter: in "clip_1920x1080_29.97" the ".97" is a rate.
    const int Dot = Base.lastIndexOf(QLatin1Char('.'));
    if (Dot > 0 && Dot + 1 < Base.size() && Base.at(Dot + 1) >= QLatin1Char('a')
        && Base.at(Dot + 1) <= QLatin1Char('z'))
        Base.truncate(Dot);
    Base.replace(QChar(0x00D7), QLatin1Char('x'));

    static const QRegularExpression Word(
        QStringLiteral("[0-9]+\\.[0-9]+(?:fps|hz)?(?![a-z0-9])|[a-z0-9]+"));
    QStringList Words;
    for (auto Matches = Word.globalMatch(Base); Matches.hasNext();)
        Words << Matches.next().captured();
    return Words;
}

} // namespace

StatedParams ParamsFromFileName(const QString &Name)
{
    Statement<QSize> ExplicitSize;
    Statement<QSize> NamedSize;
    Statement<int> Rate;
    LayoutStatements Layout;
    ColourStatements Colours;

    bool AfterSize = false;
    QString Previous;
    for (const QString &Word : NameWords(Name)) {
        const bool FollowsSize = AfterSize;
        AfterSize = false;
        const bool ColourWord = ReadColourWord(Word, Previous, Colours);
        Previous = Word;
        if (ColourWord || ReadLayoutWord(Word, Layout))
            continue;
        if (const std::optional<QSize> Named = ReadNamedSize(Word, Rate)) {
            NamedSize.Add(*Named);
            AfterSize = true;
        } else if (ReadExplicitSizes(Word, ExplicitSize, Rate)) {
            AfterSize = true;
        } else if (const std::optional<int> Stated = ReadRateWithUnit(Word)) {
            Rate.Add(*Stated);
        } else if (FollowsSize) {
            if (const std::optional<int> Stated = ReadPlainRate(Word))
                Rate.Add(*Stated);
        }
    }

    StatedParams Params;
    const std::optional<QSize> Size = ExplicitSize.Made() ? ExplicitSize.Agreed() : NamedSize.Agreed();
    if (Size) {
        Params.Width = Size->width();
        Params.Height = Size->height();
    }
    Params.FPS = Rate.Agreed();
    Params.Format = StatedFormat(Layout);
    Params.Matrix = Colours.Matrix.Agreed();
    Params.Range = Colours.Range.Agreed();
    return Params;
}

QStringList SizeNames()
{
    QStringList Names = FormatSizes().keys() + ScanSizes().keys();
    std::sort(Names.begin(), Names.end());
    return Names;
}
