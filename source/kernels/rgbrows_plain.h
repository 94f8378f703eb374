// The plain forms of the RGB row step, the definition of a row: pixels First to W - 1.
// Included for the baseline by kerneltable.cpp and inside its AVX2 region by
// x86/rgbrows_avx2.cpp, whose whole vector steps leave a row's last pixels to these.
#include "kernels/rgbrows_kernels.h"
#include "layout/layoutsamples.h"

#include <cstddef>
#include <cstdint>

namespace {

// Pixels of PixelBytes bytes, R, G and B at the offsets Order gives.
template <int PixelBytes>
inline void PackedRGBPixels(const unsigned char *pRow, int First, int W, ChannelOrder Order, ChannelKeep Keep,
                            uint8_t *pOut)
{
    const unsigned char *p = pRow + PixelBytes * size_t(First);
    uint8_t *pTriple = pOut + 3 * size_t(First);
    for (int x = First; x < W; ++x, p += PixelBytes, pTriple += 3) {
        pTriple[0] = p[Order.R] & Keep.R;
        pTriple[1] = p[Order.G] & Keep.G;
        pTriple[2] = p[Order.B] & Keep.B;
    }
}

template <LayoutSamples::Form F>
inline void PlanarRGBPixels(RGBPlaneRows Rows, int First, int W, const Narrowing &Narrowed, ChannelKeep Keep,
                            uint8_t *pOut)
{
    for (int x = First; x < W; ++x) {
        pOut[3 * size_t(x)] = Narrowed(LayoutSamples::Get<F>(Rows.R, size_t(x), 0)) & Keep.R;
        pOut[3 * size_t(x) + 1] = Narrowed(LayoutSamples::Get<F>(Rows.G, size_t(x), 0)) & Keep.G;
        pOut[3 * size_t(x) + 2] = Narrowed(LayoutSamples::Get<F>(Rows.B, size_t(x), 0)) & Keep.B;
    }
}

inline void PackedRGBPixelsFrom(const uint8_t *pRow, int First, int W, ChannelOrder Order, ChannelKeep Keep,
                                uint8_t *pOut)
{
    if (Order.PixelBytes == 4)
        PackedRGBPixels<4>(pRow, First, W, Order, Keep, pOut);
    else
        PackedRGBPixels<3>(pRow, First, W, Order, Keep, pOut);
}

inline void PlanarRGBPixelsFrom(RGBPlaneRows Rows, bool TenBit, int First, int W, ChannelKeep Keep, uint8_t *pOut)
{
    if (TenBit)
        PlanarRGBPixels<LayoutSamples::Form::LittleEndian>(Rows, First, W, Narrowing(10), Keep, pOut);
    else
        PlanarRGBPixels<LayoutSamples::Form::Byte>(Rows, First, W, Narrowing(8), Keep, pOut);
}

} // namespace
