// Saturating: sums of the counters the game keeps (level, attempts, money, item progress), which stop at
// the ends of int instead of wrapping.
//
// A store can hold any int, INT_MAX included: one more level or reward must then stay at the top, not
// turn the count negative (and signed overflow is undefined behaviour besides).
#pragma once

#include <algorithm>
#include <limits>

class Saturating {
public:
    static constexpr int Add(int value, int step) {
        constexpr int kMax = std::numeric_limits<int>::max();
        constexpr int kMin = std::numeric_limits<int>::min();
        if (step > 0 && value > kMax - step) {
            return kMax;
        }
        if (step < 0 && value < kMin - step) {
            return kMin;
        }
        return value + step;
    }

    static constexpr int Increment(int value) { return Add(value, 1); }

    // A count carried as a float (a tween between two counts), truncated to an int and held within
    // int's range: the float nearest INT_MAX is 2^31, one past it.
    static constexpr int Truncate(float value) {
        const double held =
            std::clamp(static_cast<double>(value), static_cast<double>(std::numeric_limits<int>::min()),
                       static_cast<double>(std::numeric_limits<int>::max()));
        return static_cast<int>(held);
    }
};
