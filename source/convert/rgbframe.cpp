#include "convert/rgbframe.h"

#include "kernels/rgbrows.h"

void ShowRGBFrame(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, unsigned char *pRGB)
{
    const bool Streamed = StreamsRGBFrame(L.Width, L.Height);
    for (int y = 0; y < L.Height; ++y)
        RGBRow(L, pFrame, y, Mask, Streamed, pRGB + 3 * size_t(L.Width) * size_t(L.Height - 1 - y));
    if (Streamed)
        FinishStreamedRows();
}
