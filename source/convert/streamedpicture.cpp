#include "convert/streamedpicture.h"

#include "kernels/yuvconvert_stream.h"

#include <cstddef>

namespace {

// A picture larger than this does not stay in the caches until it is shown, and ordinary
// stores would read each of its lines from memory before filling it: where the kernel
// streams its own stores for the layout it does so, otherwise each segment is converted
// into a staging buffer that stays in the first-level cache and streamed out from there.
// Smaller pictures are written in place, where the view's copy finds them.
constexpr size_t StreamedPictureBytes = size_t(16) << 20;

} // namespace

bool StreamsRGBFrame(int W, int H)
{
    return 3 * size_t(W) * size_t(H) > StreamedPictureBytes;
}

void FinishStreamedRows()
{
    yuvkernels::StreamFence();
}
