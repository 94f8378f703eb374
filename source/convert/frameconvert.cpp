/*
 * Picks one of three converters by layout, then by colour choice, and leaves filling pRGB to it.
 */
#include "convert/frameconvert.h"

#include "convert/classicframe.h"
#include "convert/rgbframe.h"
#include "convert/standardframe.h"

void ConvertFrameToRGB(const FrameLayout &L, const unsigned char *pFrame, PlaneMask Mask, int Colours,
                       unsigned char *pRGB)
{
    // Layout is tested before Colours, so a standard's choice never applies a matrix to RGB
    // samples.
    if (LayoutOf(L.Format).IsRGB())
        ShowRGBFrame(L, pFrame, Mask, pRGB);
    else if (IsStandardColours(Colours))
        ConvertStandardFrame(L, pFrame, Mask, Colours, pRGB);
    else
        ConvertClassicFrame(L, pFrame, Mask, pRGB);
}
