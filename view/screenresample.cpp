/*
 * Copies pixels through the two maps, building a row afresh only when it shows another frame row
 * than the one before it.
 */
#include "screenresample.h"

#include <cstddef>
#include <cstring>

void ResampleToScreen(const unsigned char *pFrame, int W, const std::vector<int> &Columns,
                      const std::vector<int> &Rows, ScreenSpan X, ScreenSpan Y, unsigned char *pOut)
{
    const size_t OutRowBytes = size_t(X.End - X.First) * 3;
    const int *Column = Columns.data() + X.First;
    for (int y = Y.First; y < Y.End; ++y, pOut += OutRowBytes) {
        // Enlarged pictures repeat rows: copy the one just built.
        if (y > Y.First && Rows[y] == Rows[y - 1]) {
            std::memcpy(pOut, pOut - OutRowBytes, OutRowBytes);
            continue;
        }
        // The size_t cast comes first so that the product is not computed in int, which a large
        // frame could overflow.
        const unsigned char *pRow = pFrame + size_t(Rows[y]) * W * 3;
        unsigned char *p = pOut;
        for (int x = 0; x < X.End - X.First; ++x, p += 3) {
            const unsigned char *pPixel = pRow + size_t(Column[x]) * 3;
            p[0] = pPixel[0];
            p[1] = pPixel[1];
            p[2] = pPixel[2];
        }
    }
}
