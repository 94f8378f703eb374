#pragma once

#include <array>
#include <cstddef>
#include <optional>

// How the samples of a frame turn into colours: one row per choice, naming one matrix and
// one range, each a row of its own. Every rule about colours (the dialog's list, the command
// line, the words of file names, the Y4M header, the conversion's constants) reads these
// rows, so a new choice, matrix or range is one more row here. The README's tables and the
// -c option's help sentence list the words.

// The standard matrices (non-constant luminance), and the two ranges of the samples, in the
// order of their rows.
enum class ColourMatrix { BT601, BT709, BT2020 };
enum class ColourRange { Limited, Full };

// The luma and chroma weights of a matrix, in ten-thousandths (Kr, Kb).
struct MatrixWeights {
    int Kr;
    int Kb;
};

// Pictures of at least this many lines and bits a sample.
struct PictureBounds {
    int Lines;
    int Bits;
};

struct ColourMatrixInfo {
    ColourMatrix Matrix;
    // The words a file name, or the command line alone, names the matrix by, in lower case;
    // the first is the one messages show, and null ends the list.
    std::array<const char *, 3> Words;
    // A number that names the matrix only right after one of MatrixNumberPrefixes
    // ("bt.2020", "rec_2020"), where it alone is more often something else; null for none.
    const char *NumberAfterPrefix;
    MatrixWeights Weights;
    // The pictures players take to be in this matrix when nothing names one (a Y4M header
    // that gives only the range): those within these bounds and no later row's. None for a
    // matrix only ever named.
    std::optional<PictureBounds> PresumedFor;
};

// The words before a matrix's number in names that write it apart ("bt.709", "rec_2020").
inline constexpr const char *MatrixNumberPrefixes[] = {"bt", "rec"};

inline constexpr ColourMatrixInfo ColourMatrices[] = {
    // A bare 601 or 709 is no year, size or rate anyone writes, so it names its matrix
    // wherever it stands; a bare 2020 is far more often a year ("concert_2020_full").
    // Players take standard definition (576 lines or fewer) for BT.601, anything larger for
    // BT.709, and pictures of 10 bits or more and 2160 lines or more for BT.2020.
    {ColourMatrix::BT601, {"bt601", "rec601", "601"}, nullptr, {2990, 1140}, PictureBounds{0, 0}},
    {ColourMatrix::BT709, {"bt709", "rec709", "709"}, nullptr, {2126, 722}, PictureBounds{577, 0}},
    {ColourMatrix::BT2020, {"bt2020", "rec2020"}, "2020", {2627, 593}, PictureBounds{2160, 10}},
};

// At n bits a sample, a span of Steps times 2^(n-8) steps, less Short.
struct SampleSpan {
    int Steps;
    int Short;

    constexpr int At(int Bits) const { return (Steps << (Bits - 8)) - Short; }
};

struct ColourRangeInfo {
    ColourRange Range;
    // The words a file name, or the command line alone, names the range by, as for a matrix.
    std::array<const char *, 3> Words;
    // Its value in a Y4M header's XCOLORRANGE field, as other tools write it.
    const char *Y4MName;
    // The scale of the samples: luma spans LumaSpan steps from LumaFloor (8-bit, times
    // 2^(n-8) at n bits), chroma ChromaSpan either side of its middle.
    int LumaFloor;
    SampleSpan LumaSpan;
    SampleSpan ChromaSpan;
};

inline constexpr ColourRangeInfo ColourRanges[] = {
    // 16 to 235 for luma and 16 to 240 for chroma at 8 bits, scaled with the depth.
    {ColourRange::Limited, {"limited", "tv"}, "LIMITED", 16, {219, 0}, {224, 0}},
    // The samples' whole range at every depth, 2^n - 1.
    {ColourRange::Full, {"full", "pc", "jpeg"}, "FULL", 0, {256, 1}, {256, 1}},
};

// The codes are the item indexes of the parameters dialog's colour list and are stored as
// such in the settings, so new choices are only ever appended. Code 0, the classic formula,
// is the default.
enum ColourChoice {
    ClassicColours = 0,
    BT601Limited = 1,
    BT601Full = 2,
    BT709Limited = 3,
    BT709Full = 4,
    BT2020Limited = 5,
    BT2020Full = 6,
};

struct ColourChoiceInfo {
    ColourChoice Code;
    const char *Name; // the dialog's item text, which the command line takes too
    const char *Word; // the command line's word
    ColourMatrix Matrix;
    ColourRange Range;
    // Converts by the classic formula rather than the standard's equations; the matrix and
    // the range are then what a file that states only one part of them keeps of it.
    bool Classic = false;
};

inline constexpr ColourChoiceInfo ColourChoices[] = {
    // A full-range matrix close to BT.601's.
    {ClassicColours, "BT.601 full (classic)", "classic", ColourMatrix::BT601, ColourRange::Full, true},
    {BT601Limited, "BT.601 limited", "bt601-limited", ColourMatrix::BT601, ColourRange::Limited},
    {BT601Full, "BT.601 full", "bt601-full", ColourMatrix::BT601, ColourRange::Full},
    {BT709Limited, "BT.709 limited", "bt709-limited", ColourMatrix::BT709, ColourRange::Limited},
    {BT709Full, "BT.709 full", "bt709-full", ColourMatrix::BT709, ColourRange::Full},
    {BT2020Limited, "BT.2020 limited", "bt2020-limited", ColourMatrix::BT2020, ColourRange::Limited},
    {BT2020Full, "BT.2020 full", "bt2020-full", ColourMatrix::BT2020, ColourRange::Full},
};
constexpr int ColourChoiceCount = int(std::size(ColourChoices));

// Any code outside the list reads as the classic formula.
constexpr int KnownColours(int Colours)
{
    return Colours >= 0 && Colours < ColourChoiceCount ? Colours : ClassicColours;
}

constexpr const ColourChoiceInfo &ColourChoiceOf(int Colours)
{
    return ColourChoices[KnownColours(Colours)];
}

constexpr const ColourMatrixInfo &MatrixInfoOf(ColourMatrix Matrix)
{
    return ColourMatrices[int(Matrix)];
}

constexpr const ColourRangeInfo &RangeInfoOf(ColourRange Range)
{
    return ColourRanges[int(Range)];
}

// One text of every choice, in code order.
constexpr std::array<const char *, ColourChoiceCount> ColourChoiceColumn(const char *ColourChoiceInfo::*Text)
{
    std::array<const char *, ColourChoiceCount> Texts{};
    for (int Code = 0; Code < ColourChoiceCount; ++Code)
        Texts[Code] = ColourChoices[Code].*Text;
    return Texts;
}

// The colour list's item texts, and their words on the command line, in code order.
inline constexpr auto ColourChoiceNames = ColourChoiceColumn(&ColourChoiceInfo::Name);
inline constexpr auto ColourChoiceWords = ColourChoiceColumn(&ColourChoiceInfo::Word);

// The matrix and the range a choice stands for.
constexpr ColourMatrix MatrixOf(int Colours)
{
    return ColourChoiceOf(Colours).Matrix;
}

constexpr ColourRange RangeOf(int Colours)
{
    return ColourChoiceOf(Colours).Range;
}

// The standard choice of a matrix and a range.
int ColoursOf(ColourMatrix Matrix, ColourRange Range);

// Whether a choice converts by the standard's equations rather than the classic formula.
constexpr bool IsStandardColours(int Colours)
{
    return !ColourChoiceOf(Colours).Classic;
}

constexpr MatrixWeights WeightsOf(ColourMatrix Matrix)
{
    return MatrixInfoOf(Matrix).Weights;
}

// The matrix players take for a picture of Lines lines and Bits bits a sample that names none.
ColourMatrix PresumedMatrix(int Lines, int Bits);
