#include "colour/colourchoice.h"

namespace {

// Each table lists its rows in the order of their codes, which index it.
constexpr bool RowsInCodeOrder()
{
    for (int i = 0; i < int(std::size(ColourMatrices)); ++i)
        if (int(ColourMatrices[i].Matrix) != i)
            return false;
    for (int i = 0; i < int(std::size(ColourRanges)); ++i)
        if (int(ColourRanges[i].Range) != i)
            return false;
    for (int i = 0; i < ColourChoiceCount; ++i)
        if (ColourChoices[i].Code != i)
            return false;
    return true;
}
static_assert(RowsInCodeOrder());

// A file may state any matrix with any range, so each pair is exactly one standard choice.
constexpr bool EveryPairOneStandardChoice()
{
    for (const ColourMatrixInfo &Matrix : ColourMatrices) {
        for (const ColourRangeInfo &Range : ColourRanges) {
            int Found = 0;
            for (const ColourChoiceInfo &Choice : ColourChoices)
                Found += !Choice.Classic && Choice.Matrix == Matrix.Matrix && Choice.Range == Range.Range;
            if (Found != 1)
                return false;
        }
    }
    return true;
}
static_assert(EveryPairOneStandardChoice());

// The first matrix is the one a picture that no other matrix is presumed for takes.
static_assert(ColourMatrices[0].PresumedFor && ColourMatrices[0].PresumedFor->Lines == 0
              && ColourMatrices[0].PresumedFor->Bits == 0);

} // namespace

int ColoursOf(ColourMatrix Matrix, ColourRange Range)
{
    for (const ColourChoiceInfo &Choice : ColourChoices) {
        if (!Choice.Classic && Choice.Matrix == Matrix && Choice.Range == Range)
            return Choice.Code;
    }
    return ClassicColours; // not reached: every pair has its choice
}

ColourMatrix PresumedMatrix(int Lines, int Bits)
{
    ColourMatrix Presumed = ColourMatrices[0].Matrix;
    for (const ColourMatrixInfo &Row : ColourMatrices) {
        if (Row.PresumedFor && Lines >= Row.PresumedFor->Lines && Bits >= Row.PresumedFor->Bits)
            Presumed = Row.Matrix;
    }
    return Presumed;
}
