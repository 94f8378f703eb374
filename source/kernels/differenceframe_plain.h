// The difference picture's loop over 8-bit samples written plainly for the vectoriser, which
// defines what its vector forms give. Included by kerneltable.cpp for the baseline.
#include <algorithm>
#include <cstdint>

namespace {

// pOut[i] = 128 + min(127, Gain * |pA[i] - pB[i]|), in 16-bit arithmetic, which holds every
// product (255 times a gain up to 256), so the vectoriser fills its lanes twice as full.
inline void DifferenceBytesPlain(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain)
{
    const uint16_t Gain16 = uint16_t(Gain), Middle = 128;
    for (int i = 0; i < Count; ++i) {
        const uint16_t d = uint16_t(pA[i] > pB[i] ? pA[i] - pB[i] : pB[i] - pA[i]);
        pOut[i] = uint8_t(Middle + std::min<uint16_t>(Middle - 1, uint16_t(d * Gain16)));
    }
}

} // namespace
