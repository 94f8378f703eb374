#pragma once

#include "layout/yuvlayout.h"

// The samples of one picture pixel as the frame's bytes hold them, for the pixel values a
// zoomed view and the readout show: deeper layouts give their values at their depth. Chroma
// past a short chroma plane, and the chroma of a layout that has none, reads as the neutral
// value (128, or 512 at 10 bits), as the conversion reads it. RGB layouts give R, G and B.
struct PixelSamples {
    int Y = 0;
    int U = 0;
    int V = 0;
    bool RGB = false;

    // The planes' letters, in the order of Y, U and V.
    const char *Letters() const { return RGB ? "RGB" : "YUV"; }
};

// Pixel (x, y) from the picture's top-left corner, inside the L.Width x L.Height picture;
// pFrame holds L.FrameBytes bytes.
PixelSamples SamplesAt(const FrameLayout &L, const unsigned char *pFrame, int x, int y);
