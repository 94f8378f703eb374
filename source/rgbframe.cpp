/*
 * Converts an RGB frame sample by sample to 8-bit R, G, B triples, writing 0 for channels the mask
 * switches off.
 */
#include "rgbframe.h"

#include "layoutsamples.h"

void ShowRGBFrame(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, unsigned char *pRGB)
{
    const LayoutSamples Samples(L, pFrame);
    const int Bits = LayoutOf(L.Format).Bits;
    const bool On[3] = {Mask.Y, Mask.U, Mask.V};
    for (int y = 0; y < L.Height; ++y) {
        // Rows are stored bottom-up: picture row 0 lands last in pRGB.
        unsigned char *pOut = pRGB + 3 * size_t(L.Width) * size_t(L.Height - 1 - y);
        for (int x = 0; x < L.Width; ++x)
            for (int c = 0; c < 3; ++c)
                pOut[3 * size_t(x) + c] = On[c] ? NarrowSample(Samples.At(c, x, y), Bits) : 0;
    }
}
