#pragma once

#include "standardcolours.h"

#include <cstdint>

// Converts N pixels by the standard colour equations (StandardColours): samples Y[j], U[j],
// V[j] within 0..C.MaxSample into bytes 3j..3j+2 of pOut, R, G, B. Each conversion kernel
// has one, built for its instruction set; all give the exact form's bytes.
using StandardRowConverter = void (*)(const StandardColours &C, const uint16_t *Y, const uint16_t *U,
                                      const uint16_t *V, int N, uint8_t *pOut);

// The one of the conversion kernel in use (ConversionKernelInUse).
StandardRowConverter ActiveStandardRow();

namespace yuvkernels {
void StandardRowPortable(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                         uint8_t *pOut);
void StandardRowSSE41(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                      uint8_t *pOut);
void StandardRowAVX2(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                     uint8_t *pOut);
void StandardRowAVX512(const StandardColours &C, const uint16_t *Y, const uint16_t *U, const uint16_t *V, int N,
                       uint8_t *pOut);
} // namespace yuvkernels
