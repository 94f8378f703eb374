/*
 * Lays one picture's right-hand columns over another.
 */
#include "convert/shownframe.h"

#include <algorithm>
#include <cstring>

void CopyColumnsFrom(const unsigned char *From, int W, int H, int SplitColumn, unsigned char *Into)
{
    // A split at or past W copies nothing; a negative one copies whole rows.
    const int First = std::clamp(SplitColumn, 0, W);
    const size_t Row = 3 * size_t(W), Skip = 3 * size_t(First);
    for (int y = 0; y < H; ++y)
        std::memcpy(Into + y * Row + Skip, From + y * Row + Skip, Row - Skip);
}
