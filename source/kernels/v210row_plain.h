// The plain loop of a v210 row, which defines what its vector forms give. Included by
// layoutrows.cpp, which reads any part of a row with it, and by kerneltable.cpp, whose
// plain table narrows whole rows with it.
#include "layout/layoutsamples.h"

#include <cstddef>
#include <cstdint>

namespace {

// The v210 row at pRow from column First: luma of Count pixels and, where pU is not null,
// the chroma pairs they reach, each value Stored.
template <typename Sample, typename Store>
inline void V210Samples(const unsigned char *pRow, int First, int Count, const Store &Stored, Sample *pY, Sample *pU,
                        Sample *pV)
{
    const int End = First + Count;
    for (int Group = First / 6; 6 * Group < End; ++Group) {
        const unsigned char *pGroup = pRow + 16 * size_t(Group);
        for (int j = 0; j < 6; ++j) {
            const int x = 6 * Group + j;
            if (x < First || x >= End)
                continue;
            pY[x - First] = Stored(LayoutSamples::V210Value(pGroup, LayoutSamples::V210Luma[j]));
            if (pU && j % 2 == 0) {
                pU[(x - First) / 2] = Stored(LayoutSamples::V210Value(pGroup, LayoutSamples::V210U[j / 2]));
                pV[(x - First) / 2] = Stored(LayoutSamples::V210Value(pGroup, LayoutSamples::V210V[j / 2]));
            }
        }
    }
}

} // namespace
