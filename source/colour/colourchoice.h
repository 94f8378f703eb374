#pragma once

// How the samples of a frame turn into colours. The codes are the item indexes of the
// parameters dialog's colour list and are stored as such in the settings, so new choices
// are only ever appended. Code 0, the classic formula, is the default.
enum ColourChoice {
    ClassicColours = 0,
    BT601Limited = 1,
    BT601Full = 2,
    BT709Limited = 3,
    BT709Full = 4,
    BT2020Limited = 5,
    BT2020Full = 6,
};
constexpr int ColourChoiceCount = 7;

// The colour list's item texts, in code order.
extern const char *const ColourChoiceNames[ColourChoiceCount];
// Their names on the command line, in code order.
extern const char *const ColourChoiceWords[ColourChoiceCount];

// Any code outside the list reads as the classic formula.
int KnownColours(int Colours);

// The standard matrices (non-constant luminance), and the two ranges of the samples.
enum class ColourMatrix { BT601, BT709, BT2020 };
enum class ColourRange { Limited, Full };

// The matrix and the range a choice stands for. The classic formula is a full-range
// matrix close to BT.601's, so it counts as BT.601 full when a file states only a part.
ColourMatrix MatrixOf(int Colours);
ColourRange RangeOf(int Colours);
int ColoursOf(ColourMatrix Matrix, ColourRange Range);

// Whether a choice converts by the standard's equations rather than the classic formula.
inline bool IsStandardColours(int Colours)
{
    return KnownColours(Colours) != ClassicColours;
}

// The luma and chroma weights of a matrix, in ten-thousandths (Kr, Kb).
struct MatrixWeights {
    int Kr;
    int Kb;
};
MatrixWeights WeightsOf(ColourMatrix Matrix);
