/*
 * Turns an RGB picture into one planar YUV 4:2:0 frame: a full-size Y plane, then U, then V, top
 * row first. The luma weights are solved from the decoding factors, so encoding inverts that
 * decoding up to rounding, clamping and chroma averaging.
 */
#include "rgbtoyuv420.h"

#include "convert/yuvconvert.h"

#include <cmath>

namespace {

constexpr double KR = 1.4075;
constexpr double KGU = 0.3455;
constexpr double KGV = 0.7169;
constexpr double KB = 1.779;

// With u = (B - Y) / KB and v = (R - Y) / KR, the green equation gives Y as a weighted
// sum of R, G and B.
constexpr double WeightR = (KGV / KR) / (1 + KGU / KB + KGV / KR);
// The three weights sum to 1, about 0.299, 0.587 and 0.114 for R, G and B, so a grey pixel keeps
// its level as Y.
constexpr double WeightB = (KGU / KB) / (1 + KGU / KB + KGV / KR);
constexpr double WeightG = 1 / (1 + KGU / KB + KGV / KR);

char ToByte(double Value)
{
    return char(std::lround(std::fmin(255.0, std::fmax(0.0, Value))));
}

double Luma(QRgb Pixel)
{
    return WeightR * qRed(Pixel) + WeightG * qGreen(Pixel) + WeightB * qBlue(Pixel);
}

} // namespace

QByteArray ConvertRGBToYUV420(const QImage &Picture)
{
    // RGB32 stores each pixel as a QRgb, which the scan line cast below relies on.
    const QImage Pixels = Picture.convertToFormat(QImage::Format_RGB32);
    const int W = Pixels.width();
    const int H = Pixels.height();
    const int ChromaW = W / 2;
    const int ChromaSize = ChromaPlaneSize(W, H, YUV420);
    QByteArray Frame(FrameSize(W, H, YUV420), '\0');
    char *Y = Frame.data();
    char *U = Y + W * H;
    char *V = U + ChromaSize;

    for (int Row = 0; Row < H; ++Row) {
        const QRgb *Line = reinterpret_cast<const QRgb *>(Pixels.constScanLine(Row));
        for (int Col = 0; Col < W; ++Col)
            Y[Row * W + Col] = ToByte(Luma(Line[Col]));
    }

    // Halving rounds down, so an odd last row or column adds no chroma and no read passes the
    // edge.
    for (int Row = 0; Row < H / 2; ++Row)
        for (int Col = 0; Col < ChromaW; ++Col) {
            double SumU = 0, SumV = 0;
            for (int DY = 0; DY < 2; ++DY)
                for (int DX = 0; DX < 2; ++DX) {
                    const QRgb Pixel = Pixels.pixel(2 * Col + DX, 2 * Row + DY);
                    const double L = Luma(Pixel);
                    SumU += (qBlue(Pixel) - L) / KB;
                    SumV += (qRed(Pixel) - L) / KR;
                }
            // Four pure red pixels give 128 - 76.2 / 1.779, stored as 85.
            U[Row * ChromaW + Col] = ToByte(128 + SumU / 4);
            V[Row * ChromaW + Col] = ToByte(128 + SumV / 4);
        }
    return Frame;
}
