// The BMP encoder at any small size and any pixels: the headers say what a 24-bit bottom-up
// BMP of that picture must say, and reading the rows back gives the picture's pixels.
//
// Input: width and height (1 byte each), then the pixels as R, G, B bytes, bottom row
// first, the part the input lacks drawn from a generator.

#include "fuzz_input.h"

#include "picturefile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

uint32_t Field(const QByteArray &File, int At, int Bytes)
{
    uint32_t Value = 0;
    for (int i = 0; i < Bytes; ++i)
        Value |= uint32_t(uint8_t(File[At + i])) << (8 * i);
    return Value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    FuzzInput In(Data, Size);
    const int W = 1 + In.TakeBelow(80);
    const int H = 1 + In.TakeBelow(48);
    // Exactly the picture's bytes, so AddressSanitizer sees a read past them.
    const size_t PixelBytes = 3 * size_t(W) * H;
    auto *Pixels = static_cast<unsigned char *>(malloc(PixelBytes));
    FUZZ_CHECK(Pixels != nullptr);
    std::minstd_rand Generator(uint32_t(W * 131 + H));
    for (size_t i = 0; i < PixelBytes; ++i)
        Pixels[i] = i < In.RestSize() ? In.Rest()[i] : static_cast<unsigned char>(Generator() >> 8);

    const QByteArray File = EncodeBMP(Pixels, W, H);

    // Rows padded to whole 4-byte words; two zero bytes after the pixels, counted in the sizes.
    const int RowBytes = (3 * W + 3) / 4 * 4;
    const int PixelArray = RowBytes * H;
    FUZZ_CHECK(File.size() == 54 + PixelArray + 2);
    FUZZ_CHECK(File[0] == 'B' && File[1] == 'M');
    FUZZ_CHECK(Field(File, 2, 4) == uint32_t(File.size()));
    FUZZ_CHECK(Field(File, 6, 4) == 0);
    FUZZ_CHECK(Field(File, 10, 4) == 54);
    FUZZ_CHECK(Field(File, 14, 4) == 40);
    FUZZ_CHECK(Field(File, 18, 4) == uint32_t(W));
    FUZZ_CHECK(Field(File, 22, 4) == uint32_t(H)); // positive: bottom row first
    FUZZ_CHECK(Field(File, 26, 2) == 1);
    FUZZ_CHECK(Field(File, 28, 2) == 24);
    FUZZ_CHECK(Field(File, 30, 4) == 0); // no compression
    FUZZ_CHECK(Field(File, 34, 4) == uint32_t(PixelArray + 2));
    FUZZ_CHECK(Field(File, 46, 4) == 0 && Field(File, 50, 4) == 0); // no palette

    for (int Row = 0; Row < H; ++Row) {
        const int Start = 54 + Row * RowBytes;
        for (int x = 0; x < W; ++x) {
            const unsigned char *Pixel = Pixels + 3 * (size_t(Row) * W + x);
            FUZZ_CHECK(Field(File, Start + 3 * x, 1) == Pixel[2]);     // blue
            FUZZ_CHECK(Field(File, Start + 3 * x + 1, 1) == Pixel[1]); // green
            FUZZ_CHECK(Field(File, Start + 3 * x + 2, 1) == Pixel[0]); // red
        }
        for (int Pad = 3 * W; Pad < RowBytes; ++Pad)
            FUZZ_CHECK(File[Start + Pad] == 0);
    }
    FUZZ_CHECK(File[File.size() - 2] == 0 && File[File.size() - 1] == 0);
    free(Pixels);
    return 0;
}
