#pragma once

// What the comparison's loops (KernelTable::Compare, framecompare_plain.h) take and give.

#include <cstdint>

namespace comparekernels {

// What a run of samples of two planes adds up to.
struct RunTotals {
    uint64_t SquaredError;
    int64_t Differing;
    int Max; // the largest difference
};

// The largest sample whose SSIM sums the 32-bit loops take.
constexpr int MaxSSIMSample = 4095;

} // namespace comparekernels
