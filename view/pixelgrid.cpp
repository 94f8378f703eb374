#include "pixelgrid.h"

#include <cstddef>
#include <cstring>

void DrawPixelGrid(const std::vector<int> &Columns, const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y,
                   unsigned char *pScreen)
{
    const size_t RowBytes = size_t(X.End - X.First) * 3;
    // Found once: every row that is not a line between pixel rows has its lines there.
    std::vector<int> Lines;
    for (int x = X.First + 1; x < X.End; ++x)
        if (Columns[x] != Columns[x - 1])
            Lines.push_back(x - X.First);
    for (int y = Y.First; y < Y.End; ++y) {
        unsigned char *pRow = pScreen + size_t(y - Y.First) * RowBytes;
        if (y > Y.First && Rows[y] != Rows[y - 1]) {
            std::memset(pRow, GridGrey, RowBytes);
            continue;
        }
        for (const int x : Lines)
            std::memset(pRow + size_t(x) * 3, GridGrey, 3);
    }
}
