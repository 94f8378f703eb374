#include "yuvconvert.h"

namespace {

// One rounding after every product and every addition, left to right: this file is
// built with -ffp-contract=off so the compiler cannot fuse them.
inline unsigned char ToByte(double Value)
{
    const int Truncated = static_cast<int>(Value);
    if (Truncated > 255)
        return 255;
    if (Truncated <= 0)
        return 0;
    return static_cast<unsigned char>(Truncated);
}

inline void ConvertPixel(int Y, int U, int V, unsigned char *pOut)
{
    const int u = U - 128;
    const int v = V - 128;
    pOut[0] = ToByte(Y + 1.4075 * v);
    pOut[1] = ToByte((Y - 0.3455 * u) - 0.7169 * v);
    pOut[2] = ToByte(Y + 1.779 * u);
}

int ChromaIndex(int Format, int W, int Row, int Col)
{
    switch (Format) {
    case YUV444:
        return Row * W + Col;
    case YUV422:
        return Row * (W / 2) + Col / 2;
    default:
        return (Row / 2) * (W / 2) + Col / 2;
    }
}

} // namespace

int ChromaPlaneSize(int W, int H, int Format)
{
    const int Area = W * H;
    switch (Format) {
    case YUV444:
        return Area;
    case YUV422:
        return Area / 2;
    default:
        return Area / 4;
    }
}

int FrameSize(int W, int H, int Format)
{
    return W * H + 2 * ChromaPlaneSize(W, H, Format);
}

void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB)
{
    const int C = ChromaPlaneSize(W, H, Format);
    for (int Row = 0; Row < H; ++Row) {
        unsigned char *pOut = pRGB + 3 * W * (H - 1 - Row);
        for (int Col = 0; Col < W; ++Col, pOut += 3) {
            const int k = ChromaIndex(Format, W, Row, Col);
            const bool InPlane = k < C;
            const int Y = Mask.Y ? pY[Row * W + Col] : 100;
            const int U = (Mask.U && InPlane) ? pU[k] : 128;
            const int V = (Mask.V && InPlane) ? pV[k] : 128;
            ConvertPixel(Y, U, V, pOut);
        }
    }
}
