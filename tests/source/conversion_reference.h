#pragma once

// The colour formula written out plainly, shared by the conversion tests so that every
// layout is held to the same reference. Files including this build with -ffp-contract=off,
// so that no multiply-add fuses two roundings into one.

// Doubles, one rounding per operation, left to right, truncation and then clamping.
inline unsigned char ReferenceByte(double Value)
{
    const int Truncated = static_cast<int>(Value);
    return static_cast<unsigned char>(Truncated > 255 ? 255 : (Truncated <= 0 ? 0 : Truncated));
}

inline void ReferencePixel(int Y, int U, int V, unsigned char *pOut)
{
    const int u = U - 128;
    const int v = V - 128;
    pOut[0] = ReferenceByte(Y + 1.4075 * v);
    pOut[1] = ReferenceByte((Y - 0.3455 * u) - 0.7169 * v);
    pOut[2] = ReferenceByte(Y + 1.779 * u);
}
