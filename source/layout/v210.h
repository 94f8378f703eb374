#pragma once

#include <cstddef>
#include <cstdint>

// v210, the one layout whose samples no component of the layout table can place: each row is
// groups of six pixels in four little-endian 32-bit words of three 10-bit fields each (U0 Y0
// V0, Y1 U2 Y2, V2 Y3 U4, Y4 V4 Y5), padded to a multiple of 128 bytes (48 pixels). Its row
// in the table says V210Packing, and every rule that places its samples is here.

// The word of a group and the field's first bit (0, 10 or 20) that hold one sample.
struct V210Field {
    uint8_t Word, Shift;
};
inline constexpr V210Field V210LumaFields[6] = {{0, 10}, {1, 0}, {1, 20}, {2, 10}, {3, 0}, {3, 20}};
inline constexpr V210Field V210UFields[3] = {{0, 0}, {1, 10}, {2, 20}};
inline constexpr V210Field V210VFields[3] = {{0, 20}, {2, 0}, {3, 10}};

constexpr int V210GroupBytes = 16;

constexpr int V210RowBytes(int W)
{
    return (W + 47) / 48 * 128;
}

inline unsigned V210FieldValue(const unsigned char *pGroup, V210Field F)
{
    const unsigned char *p = pGroup + 4 * F.Word;
    const uint32_t Word = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return (Word >> F.Shift) & 0x3ff;
}

// Sample x of component 0 (Y), 1 (U) or 2 (V) of the row at pRow, each in its own grid.
inline unsigned V210Sample(const unsigned char *pRow, int Component, int x)
{
    // A plain pointer: GCC 12 at -O0 misreads an array chosen by nested conditionals.
    const V210Field *Fields = V210LumaFields;
    if (Component == 1)
        Fields = V210UFields;
    else if (Component == 2)
        Fields = V210VFields;
    const int Per = Component == 0 ? 6 : 3;
    return V210FieldValue(pRow + V210GroupBytes * size_t(x / Per), Fields[x % Per]);
}

// A group of black pixels: luma 0, chroma 512.
struct V210Group {
    unsigned char Bytes[V210GroupBytes];
};
constexpr V210Group V210Black()
{
    uint32_t Words[4] = {};
    for (const V210Field F : V210UFields)
        Words[F.Word] |= 512u << F.Shift;
    for (const V210Field F : V210VFields)
        Words[F.Word] |= 512u << F.Shift;
    V210Group Group = {};
    for (int i = 0; i < V210GroupBytes; ++i)
        Group.Bytes[i] = static_cast<unsigned char>(Words[i / 4] >> (8 * (i % 4)));
    return Group;
}
