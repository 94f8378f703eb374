#pragma once

#include "kernels/kerneltable.h"

#include <cstddef>
#include <cstdint>

namespace yuvkernels {

constexpr size_t CacheLineBytes = 64;

// Copies N bytes to pTo, the whole cache lines among them with non-temporal stores and
// the bytes before the first and after the last with ordinary ones, so that a destination
// too large for the caches is filled without first being read from memory (where
// StreamLines, the table's, bypasses them). StreamFence must follow before the destination
// is handed to anyone else.
void StreamCopy(LineCopier StreamLines, uint8_t *pTo, const uint8_t *pFrom, size_t N);
void StreamFence();

} // namespace yuvkernels
