// The difference picture's 8-bit loop, 32 samples a step.
#include "kernels/kerneltarget.h"
#include "kernels/x86/x86targets.h"
#include "kernels/x86/x86kernels.h"

#include <cstdint>
#include <cstdlib>
#include <immintrin.h>

KERNEL_TARGET_PUSH(KERNEL_TARGET_AVX2)

namespace x86kernels {

void DifferenceBytesAVX2(const uint8_t *pA, const uint8_t *pB, uint8_t *pOut, int Count, int Gain)
{
    // A difference above 127 / Gain reads as the top whatever it is: held at one more than
    // that, its product with the gain (at most 128 * 256) fits 16 bits and still reaches 127.
    const __m256i Held = _mm256_set1_epi8(char(127 / Gain + 1));
    const __m256i Gain16 = _mm256_set1_epi16(short(Gain)), Top = _mm256_set1_epi16(127);
    const __m256i Middle = _mm256_set1_epi8(char(128)), Zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 32 <= Count; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pA + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(pB + i));
        const __m256i d = _mm256_min_epu8(_mm256_sub_epi8(_mm256_max_epu8(a, b), _mm256_min_epu8(a, b)), Held);
        const __m256i Low = _mm256_min_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, Zero), Gain16), Top);
        const __m256i High = _mm256_min_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, Zero), Gain16), Top);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(pOut + i), _mm256_add_epi8(_mm256_packus_epi16(Low, High), Middle));
    }
    for (; i < Count; ++i) {
        const int d = std::abs(int(pA[i]) - int(pB[i]));
        pOut[i] = uint8_t(128 + (d > 127 / Gain ? 127 : Gain * d));
    }
}

} // namespace x86kernels

KERNEL_TARGET_POP
