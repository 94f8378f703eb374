#pragma once

#include <cstdint>
#include <numeric>

// A ratio of whole numbers, as frame rates and sample aspects are stated: kept exact, since
// a checksum file's time base is written from it to the digit.
struct Fraction {
    int64_t Num = 0;
    int64_t Den = 1;

    // In lowest terms; 0/0 stays as it is.
    Fraction Reduced() const
    {
        const int64_t Divisor = std::gcd(Num, Den);
        return Divisor > 1 ? Fraction{Num / Divisor, Den / Divisor} : *this;
    }
    Fraction Inverse() const { return {Den, Num}; }
};
