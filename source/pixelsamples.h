#pragma once

#include "yuvlayout.h"

// The samples of one picture pixel as the frame's bytes hold them, for the pixel values a
// zoomed view and the readout show: 10-bit layouts give their 10-bit values. Chroma past a
// short chroma plane, and the chroma of a layout that has none, reads as the neutral value
// (128, or 512 at 10 bits), as the conversion reads it.
struct PixelSamples {
    int Y = 0;
    int U = 0;
    int V = 0;
};

// Pixel (x, y) from the picture's top-left corner, inside the L.Width x L.Height picture;
// pFrame holds L.FrameBytes bytes.
PixelSamples SamplesAt(const FrameLayout &L, const unsigned char *pFrame, int x, int y);
