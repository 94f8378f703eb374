#include "colour/colourchoice.h"

const char *const ColourChoiceNames[ColourChoiceCount] = {
    "BT.601 full (classic)", "BT.601 limited", "BT.601 full", "BT.709 limited",
    "BT.709 full",                 "BT.2020 limited", "BT.2020 full",
};

const char *const ColourChoiceWords[ColourChoiceCount] = {
    "classic", "bt601-limited", "bt601-full", "bt709-limited", "bt709-full", "bt2020-limited", "bt2020-full",
};

int KnownColours(int Colours)
{
    return Colours >= 0 && Colours < ColourChoiceCount ? Colours : ClassicColours;
}

ColourMatrix MatrixOf(int Colours)
{
    switch (KnownColours(Colours)) {
    case BT709Limited:
    case BT709Full:
        return ColourMatrix::BT709;
    case BT2020Limited:
    case BT2020Full:
        return ColourMatrix::BT2020;
    default:
        return ColourMatrix::BT601;
    }
}

ColourRange RangeOf(int Colours)
{
    switch (KnownColours(Colours)) {
    case BT601Limited:
    case BT709Limited:
    case BT2020Limited:
        return ColourRange::Limited;
    default:
        return ColourRange::Full;
    }
}

int ColoursOf(ColourMatrix Matrix, ColourRange Range)
{
    const bool Limited = Range == ColourRange::Limited;
    switch (Matrix) {
    case ColourMatrix::BT709:
        return Limited ? BT709Limited : BT709Full;
    case ColourMatrix::BT2020:
        return Limited ? BT2020Limited : BT2020Full;
    default:
        return Limited ? BT601Limited : BT601Full;
    }
}

MatrixWeights WeightsOf(ColourMatrix Matrix)
{
    switch (Matrix) {
    case ColourMatrix::BT709:
        return {2126, 722};
    case ColourMatrix::BT2020:
        return {2627, 593};
    default:
        return {2990, 1140};
    }
}
