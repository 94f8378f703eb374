#pragma once

#include "kernels/yuvconvert_stream.h"

#include <cstdint>

// Whether the RGB picture of a W x H frame is written around the caches; such a picture
// needs FinishStreamedRows once all its rows are converted.
bool StreamsRGBFrame(int W, int H);
void FinishStreamedRows();

// Rows of up to Pixels pixels' bytes that a streamed picture's segments are converted into
// and streamed out from, the destination being read from memory otherwise.
template <int Pixels>
struct StagingRows {
    alignas(yuvkernels::CacheLineBytes) uint8_t Rows[2][3 * Pixels + yuvkernels::CacheLineBytes];

    // Where row r of a segment bound for pTo is converted: at pTo's offset within a line,
    // so the copy's loads align.
    uint8_t *For(int r, const uint8_t *pTo)
    {
        return Rows[r] + reinterpret_cast<uintptr_t>(pTo) % yuvkernels::CacheLineBytes;
    }
};
