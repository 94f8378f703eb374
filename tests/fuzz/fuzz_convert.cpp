// Whole frames of every layout, at odd and even sizes, with any plane mask and colour choice,
// through every kernel the CPU runs, against the plain per-pixel reading of the layout rules
// and the colour equations; and a frame read short, cut anywhere, filled black and neutral.
// The frame and the picture are held in blocks of exactly their size, so AddressSanitizer
// sees a read or write past either.
//
// Input: width, height (1 byte each), a byte that now and then asks for a wide picture and
// its width (2 more bytes), layout, chroma rounding, mask and colour choice (1 byte each),
// the cut (4 bytes); then the frame's bytes, the part the input lacks drawn from a generator.

#include "fuzz_input.h"

#include "convert/frameconvert.h"
#include "layout_reference.h"
#include "base/picturelimits.h"
#include "standard_reference.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

struct Block {
    explicit Block(size_t Size) : Data(static_cast<unsigned char *>(malloc(Size ? Size : 1))), Size(Size)
    {
        FUZZ_CHECK(Data != nullptr);
    }
    ~Block() { free(Data); }
    Block(const Block &) = delete;
    Block &operator=(const Block &) = delete;

    bool Holds(const Bytes &Expected) const
    {
        return Expected.size() == Size && memcmp(Data, Expected.data(), Size) == 0;
    }

    unsigned char *Data;
    size_t Size;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    FuzzInput In(Data, Size);
    int W = 1 + In.TakeBelow(96);
    int H = 1 + In.TakeBelow(64);
    // One run in 16 takes a wide picture of up to three rows, whose rows the conversion
    // splits into blocks differently.
    if (In.TakeBelow(16) == 0) {
        const int Low = In.TakeByte();
        W = 1 + (Low | In.TakeByte() << 8) % MaxPictureSide;
        H = 1 + H % 3;
    }
    const int Format = In.TakeBelow(YUVFormatCount);
    const ChromaRounding Rounding = In.TakeBelow(2) ? ChromaRounding::Up : ChromaRounding::Down;
    const uint8_t MaskBits = In.TakeByte();
    const PlaneMask Mask{bool(MaskBits & 1), bool(MaskBits & 2), bool(MaskBits & 4)};
    const int Colours = In.TakeBelow(ColourChoiceCount);
    const uint32_t CutChoice = uint32_t(In.TakeInt());

    const Geometry G = GeometryOf(W, H, Format, Rounding);
    const FrameLayout L = MakeFrameLayout(W, H, Format, Rounding);
    FUZZ_CHECK(size_t(L.FrameBytes) == G.FrameBytes);
    FUZZ_CHECK(L.ChromaSamples == G.C);

    Bytes FrameBytes(G.FrameBytes);
    std::minstd_rand Generator(uint32_t(W * 7919 + H * 31 + Format) ^ CutChoice);
    for (size_t i = 0; i < FrameBytes.size(); ++i)
        FrameBytes[i] = i < In.RestSize() ? In.Rest()[i] : static_cast<unsigned char>(Generator() >> 8);
    Block Frame(FrameBytes.size());
    memcpy(Frame.Data, FrameBytes.data(), FrameBytes.size());

    const Bytes Expected = ReferenceConvert(G, FrameBytes, Mask);
    Block RGB(Expected.size());
    for (const std::string &Kernel : SupportedConversionKernels()) {
        FUZZ_CHECK(UseConversionKernel(Kernel));
        // Every byte starts out wrong, so a byte the conversion skips shows.
        for (size_t i = 0; i < RGB.Size; ++i)
            RGB.Data[i] = static_cast<unsigned char>(~Expected[i]);
        ConvertFrameToRGB(L, Frame.Data, Mask, Colours, RGB.Data);
        // RGB layouts show their bytes under every choice, as the reference picture has them.
        if (Colours == ClassicColours || IsRGBLayout(Format)) {
            if (!RGB.Holds(Expected)) {
                fprintf(stderr, "kernel %s differs from the reference\n", Kernel.c_str());
                FUZZ_CHECK(RGB.Holds(Expected));
            }
            continue;
        }
        const ReferenceColours R = ReferenceColoursOf(Colours, SampleBits(Format));
        VisitReferenceSamples(G, FrameBytes, Mask, true, [&](int Y, int U, int V, size_t At) {
            double Values[3];
            ReferenceStandardValues(R, Y, U, V, Values);
            for (int c = 0; c < 3; ++c) {
                if (!RoundsTo(Values[c], RGB.Data[At + c])) {
                    fprintf(stderr, "kernel %s, colours %d: byte %zu is %d for %.6f\n", Kernel.c_str(), Colours,
                            At + c, RGB.Data[At + c], Values[c]);
                    FUZZ_CHECK(false);
                }
            }
        });
    }
    UseConversionKernel(std::string());

    // The bytes read stay; past them the frame reads as one the file lacks entirely.
    const size_t Got = CutChoice % (G.FrameBytes + 1);
    Bytes Filled = BlankFrame(G);
    std::copy(FrameBytes.begin(), FrameBytes.begin() + Got, Filled.begin());
    FillMissingBytes(L, Frame.Data, Got);
    FUZZ_CHECK(Frame.Holds(Filled));
    return 0;
}
