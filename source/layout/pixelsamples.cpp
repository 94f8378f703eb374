#include "pixelsamples.h"

#include "layoutsamples.h"

#include <algorithm>

PixelSamples SamplesAt(const FrameLayout &L, const unsigned char *pFrame, int x, int y)
{
    const LayoutInfo &Info = LayoutOf(L.Format);
    const LayoutSamples Samples(L, pFrame);
    // A word past the depth reads as its largest sample, as the conversion reads it.
    const unsigned Max = (1u << Info.Bits) - 1;
    const int ChromaX = Info.IsRGB() ? x : x >> ChromaShiftX(Info.Subsampling);
    const int ChromaY = Info.IsRGB() ? y : y >> ChromaShiftY(Info.Subsampling);
    PixelSamples S;
    S.Y = int(std::min(Max, Samples.At(0, x, y)));
    S.U = int(std::min(Max, Samples.At(1, ChromaX, ChromaY)));
    S.V = int(std::min(Max, Samples.At(2, ChromaX, ChromaY)));
    S.RGB = Info.IsRGB();
    return S;
}
