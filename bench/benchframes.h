#pragma once

#include <vector>

// One 1920 x 1080 frame of random samples in a given layout, and the RGB buffer it
// converts into, both of fixed size like the player's own.
struct BenchFrame {
    static constexpr int W = 1920;
    static constexpr int H = 1080;
    int Format;
    int Chroma;
    std::vector<unsigned char> Y, U, V, RGB;

    explicit BenchFrame(int Format);
};

// "420", "422", "444"
const char *LayoutName(int Format);
