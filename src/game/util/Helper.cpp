#include "game/util/Helper.h"

#include "platform/core/Random.h"

namespace TARSEL {

int Helper::RandomInt(int min, int max) {
    return platform::Random::Range(min, max);
}

float Helper::RandomFloat(float min, float max) {
    return platform::Random::Range(min, max);
}

int Helper::DigitCount(int val) {
    if (val == 0) {
        return 0;
    }
    // Dividing towards zero keeps the most negative int in range, where negating it would overflow.
    int count = 0;
    for (;;) {
        ++count;
        if (val >= -9 && val <= 9) {
            return count;
        }
        val /= 10;
    }
}

} // namespace TARSEL
