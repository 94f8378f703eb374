#pragma once

#include "kernels/planemask.h"
#include "layout/yuvlayout.h"

#include <string>
#include <vector>

// Converts one frame into 3*W*H bytes of R, G, B, bottom row of the picture first.
// pY holds W*H samples, pU and pV ChromaPlaneSize(W, H, Format) samples each; a chroma
// position at or past that size (odd sizes in the subsampled layouts) reads as 128.
// Any format code other than YUV422 and YUV444 is taken as YUV420.
void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB);

// The conversion runs on the fastest kernel this CPU supports; all give the same bytes.
// Tests and benchmarks list the kernels the CPU can run, fastest first, and may force
// one by name: that sets the CPU level in use (cpulevel.h) to the kernel's, so that every
// other entry of the kernel table runs as on a CPU of that level too.
// UseConversionKernel returns false, changing nothing, for a name not in that list; an
// empty name goes back to the automatic choice.
std::vector<std::string> SupportedConversionKernels();
bool UseConversionKernel(const std::string &Name);
std::string ConversionKernelInUse();
