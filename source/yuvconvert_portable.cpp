#include "yuvconvert_kernels.h"

#include <cstring>

namespace yuvkernels {

namespace {

// One rounding after every product and every addition, left to right: this file is
// built with -ffp-contract=off so the compiler cannot fuse them.
inline uint8_t ToByte(double Value)
{
    const int Truncated = static_cast<int>(Value);
    if (Truncated > 255)
        return 255;
    if (Truncated <= 0)
        return 0;
    return static_cast<uint8_t>(Truncated);
}

template <int Shift>
void ConvertRow(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N, uint8_t *pOut)
{
    for (int j = 0; j < N; ++j, pOut += 3)
        ConvertPixel(pY[j], pU[j >> Shift], pV[j >> Shift], pOut);
}

bool AlwaysSupported()
{
    return true;
}

} // namespace

void ConvertPixel(int Y, int U, int V, uint8_t *pOut)
{
    const int u = U - 128;
    const int v = V - 128;
    pOut[0] = ToByte(Y + 1.4075 * v);
    pOut[1] = ToByte((Y - 0.3455 * u) - 0.7169 * v);
    pOut[2] = ToByte(Y + 1.779 * u);
}

void RepairRoundingException(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                             int Shift, uint8_t *pOut)
{
    for (int j = 0; j < N; ++j) {
        const int k = j >> Shift;
        if (pU[k] == ExceptionU && pV[k] == ExceptionV)
            ConvertPixel(pY[j], pU[k], pV[k], pOut + 3 * j);
    }
}

PartialBlock::PartialBlock(const uint8_t *pY, const uint8_t *pU, const uint8_t *pV, int N,
                           int Shift)
    : Y(), U(), V(), Out()
{
    const int Chroma = (N + (1 << Shift) - 1) >> Shift;
    std::memcpy(Y, pY, N);
    std::memcpy(U, pU, Chroma);
    std::memcpy(V, pV, Chroma);
}

void PartialBlock::CopyOut(uint8_t *pOut, int N) const
{
    std::memcpy(pOut, Out, 3 * N);
}

const Kernel PortableKernel = {"portable", AlwaysSupported, ConvertRow<0>, ConvertRow<1>};

} // namespace yuvkernels
