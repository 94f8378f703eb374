#pragma once

#include <string>
#include <vector>

// Chroma layout of a raw file. The codes are the item indexes of the parameters
// dialog's layout list and are stored as such in the settings.
enum YUVFormat { YUV420 = 0, YUV422 = 1, YUV444 = 2 };

// Which planes take part in the conversion; a switched-off plane reads as a constant
// (Y = 100, U = V = 128).
struct PlaneMask {
    bool Y = true;
    bool U = true;
    bool V = true;
};

// Samples in one chroma plane (U or V) of a W x H picture, in 32-bit arithmetic, which
// holds every size up to MaxPictureSide in each direction.
int ChromaPlaneSize(int W, int H, int Format);

// Bytes of one frame: the luma plane followed by the two chroma planes.
int FrameSize(int W, int H, int Format);

// Converts one frame into 3*W*H bytes of R, G, B, bottom row of the picture first.
// pY holds W*H samples, pU and pV ChromaPlaneSize(W, H, Format) samples each; a chroma
// position at or past that size (odd sizes in the subsampled layouts) reads as 128.
// Any format code other than YUV422 and YUV444 is taken as YUV420.
void ConvertYUVToRGB(const unsigned char *pY, const unsigned char *pU, const unsigned char *pV,
                     int W, int H, int Format, PlaneMask Mask, unsigned char *pRGB);

// The conversion runs on the fastest kernel this CPU supports; all give the same bytes.
// Tests and benchmarks list the kernels the CPU can run, fastest first, and may force
// one by name. UseConversionKernel returns false, changing nothing, for a name not in
// that list; an empty name goes back to the automatic choice.
std::vector<std::string> SupportedConversionKernels();
bool UseConversionKernel(const std::string &Name);
std::string ConversionKernelInUse();
