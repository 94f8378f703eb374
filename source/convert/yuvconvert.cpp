/*
 * Fronts the classic conversion for callers holding separate Y, U and V planes, and exposes the
 * CPU level behind the kernels by name, to list, force or read back.
 */
#include "convert/yuvconvert.h"

#include "convert/classicframe.h"
#include "kernels/cpulevel.h"
#include "kernels/kerneltable.h"

void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB)
{
    const int Planar = Format == YUV422 || Format == YUV444 ? Format : YUV420;
    ConvertClassicPlanes(MakeFrameLayout(W, H, Planar), pY, pU, pV, Mask, pRGB);
}

std::vector<std::string> SupportedConversionKernels()
{
    std::vector<std::string> Names;
    for (int Level = int(DetectedCpuLevel()); Level >= 0; --Level)
        Names.push_back(KernelsOf(CpuLevel(Level)).Name);
    return Names;
}

bool UseConversionKernel(const std::string &Name)
{
    if (Name.empty())
        return UseCpuLevel(DetectedCpuLevel());
    // The search stops at the detected level, so a higher level's kernel name finds no match and
    // the level in use stays as it was.
    for (int Level = 0; Level <= int(DetectedCpuLevel()); ++Level)
        if (Name == KernelsOf(CpuLevel(Level)).Name)
            return UseCpuLevel(CpuLevel(Level));
    return false;
}

std::string ConversionKernelInUse()
{
    return Kernels().Name;
}
