/*
 * Makes the benchmarks' inputs: frames of pseudo-random samples in memory, and clips on disk that
 * repeat one such frame. The generators are seeded from the format alone, so each run works on the
 * same bytes. A clip takes its samples from the frame that KeptFor holds for its size and format,
 * making that frame first if no benchmark has used it yet.
 */
#include "benchframes.h"

#include "convert/yuvconvert.h"

#include <libyuv.h>

#include <QFile>

#include <random>

const BenchSize BenchSizes[3] = {{1920, 1080, "1080p"}, {3840, 2160, "2160p"}, {7680, 4320, "4320p"}};

BenchFrame::BenchFrame(const BenchSize &Size, int Format)
    : W(Size.W), H(Size.H), Format(Format), Chroma(ChromaPlaneSize(W, H, Format)),
      Y(size_t(W) * H), U(Chroma), V(Chroma), RGB(3 * size_t(W) * H)
{
    std::mt19937 Rng(Format + 1);
    for (auto *Plane : {&Y, &U, &V})
        for (unsigned char &Sample : *Plane)
            Sample = static_cast<unsigned char>(Rng());
}

LayoutFrame::LayoutFrame(const BenchSize &Size, int Format)
    : L(MakeFrameLayout(Size.W, Size.H, Format)), Bytes(L.FrameBytes + 1), RGB(3 * size_t(Size.W) * Size.H),
      ARGB(4 * size_t(Size.W) * Size.H)
{
    std::mt19937 Rng(Format + 1);
    const bool TenBit = SampleBits(Format) == 10;
    // Odd bytes are the high halves of little-endian 10-bit words; keeping two bits there caps a
    // word at 3 * 256 + 255 = 1023.
    for (size_t i = 0; i < Bytes.size(); ++i)
        Bytes[i] = static_cast<unsigned char>(TenBit && i % 2 ? Rng() & 3 : Rng());
}

// libyuv's "RAW" is R, G, B in memory; a negative height writes the bottom row first.
void LibYUVToRGB(BenchFrame &F)
{
    const int ChromaStride = F.Format == YUV444 ? F.W : F.W / 2;
    const auto Convert = F.Format == YUV420 ? libyuv::I420ToRAW
                         : F.Format == YUV422 ? libyuv::I422ToRAW : libyuv::I444ToRAW;
    Convert(F.Y.data(), F.W, F.U.data(), ChromaStride, F.V.data(), ChromaStride, F.RGB.data(),
            3 * F.W, F.W, -F.H);
}

const char *LayoutName(int Format)
{
    static const char *const Names[] = {"420", "422", "444"};
    // Format indexes the array directly, so only 0 to 2 are valid.
    return Names[Format];
}

BenchClip::BenchClip(const BenchSize &Size, int Format)
{
    const BenchFrame &F = KeptFor<BenchFrame>(Size, Format);
    Path = Folder.filePath(QString("clip-%1-%2.yuv").arg(Size.Name, LayoutName(Format)));
    QFile File(Path);
    // Written stays false here, and the benchmarks that check it skip with an error instead of
    // timing a missing clip.
    if (!File.open(QIODevice::WriteOnly))
        return;
    for (int n = 0; n < ClipFrames; ++n) {
        File.write(reinterpret_cast<const char *>(F.Y.data()), F.Y.size());
        File.write(reinterpret_cast<const char *>(F.U.data()), F.U.size());
        File.write(reinterpret_cast<const char *>(F.V.data()), F.V.size());
    }
    Written = File.error() == QFileDevice::NoError;
}
