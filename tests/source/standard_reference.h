#pragma once
// The standard colour equations as ITU-T H.273 writes them, in doubles, from the matrix's
// Kr and Kb and the range alone: the values the conversion must round. Written apart from
// the conversion, which works in integers.
#include "colour/colourchoice.h"

#include <cmath>

struct ReferenceColours {
    double Kr = 0.299, Kb = 0.114;
    bool Limited = true;
    int Bits = 8;
};

inline ReferenceColours ReferenceColoursOf(int Colours, int Bits)
{
    ReferenceColours R;
    switch (Colours) {
    case BT709Limited:
    case BT709Full:
        R.Kr = 0.2126;
        R.Kb = 0.0722;
        break;
    case BT2020Limited:
    case BT2020Full:
        R.Kr = 0.2627;
        R.Kb = 0.0593;
        break;
    default:
        break;
    }
    R.Limited = Colours == BT601Limited || Colours == BT709Limited || Colours == BT2020Limited;
    R.Bits = Bits;
    return R;
}

// 255 times R, G and B.
inline void ReferenceStandardValues(const ReferenceColours &R, int Y, int U, int V, double Out[3])
{
    const double Scale = std::ldexp(1.0, R.Bits - 8), Max = std::ldexp(1.0, R.Bits) - 1;
    double E, Pb, Pr;
    if (R.Limited) {
        E = (Y - 16 * Scale) / (219 * Scale);
        Pb = (U - 128 * Scale) / (224 * Scale);
        Pr = (V - 128 * Scale) / (224 * Scale);
    } else {
        const double Half = std::ldexp(1.0, R.Bits - 1);
        E = Y / Max;
        Pb = (U - Half) / Max;
        Pr = (V - Half) / Max;
    }
    const double Kg = 1 - R.Kr - R.Kb;
    Out[0] = 255 * (E + 2 * (1 - R.Kr) * Pr);
    Out[1] = 255 * (E - 2 * R.Kb * (1 - R.Kb) / Kg * Pb - 2 * R.Kr * (1 - R.Kr) / Kg * Pr);
    Out[2] = 255 * (E + 2 * (1 - R.Kb) * Pb);
}

// Whether Byte is Value rounded to nearest and clamped; an exact tie may go either way.
// The double evaluation lies within 1e-12 of the real value, and no real value that is not
// a tie comes that close to one.
inline bool RoundsTo(double Value, int Byte)
{
    const auto Clamp = [](double v) { return v < 0 ? 0 : (v > 255 ? 255 : int(v)); };
    const double Down = std::floor(Value + 0.5);
    if (Clamp(Down) == Byte)
        return true;
    const double Fraction = Value - std::floor(Value);
    const bool Tie = std::fabs(Fraction - 0.5) < 1e-12;
    return Tie && Clamp(Fraction >= 0.5 ? Down - 1 : Down + 1) == Byte;
}
