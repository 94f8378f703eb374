#include "pixelgrid.h"

#include <cstddef>
#include <cstring>

void DrawPixelGrid(const std::vector<int> &Columns, const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y,
                   unsigned char *pScreen)
{
    const size_t RowBytes = size_t(X.End - X.First) * 3;
    for (int y = Y.First; y < Y.End; ++y) {
        unsigned char *pRow = pScreen + size_t(y - Y.First) * RowBytes;
        if (y > Y.First && Rows[y] != Rows[y - 1]) {
            std::memset(pRow, GridGrey, RowBytes);
            continue;
        }
        for (int x = X.First + 1; x < X.End; ++x)
            if (Columns[x] != Columns[x - 1])
                std::memset(pRow + size_t(x - X.First) * 3, GridGrey, 3);
    }
}
