/*
 * Converts tape positions to inches by linear scaling from a base of 40, without clamping, so
 * positions outside the range give readings outside it.
 */
#include "game/stages/InchReading.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kFullReading = 40.0f;
constexpr float kReadingSpan = 10.0f;
// The handle's local travel that spans ten inches of the length measurement.
constexpr float kLengthTravel = 0.46f;

} // namespace

// maxMeasure must not be zero. Halfway across with an offset of 2, the result is 40 - 5 - 2 = 33.
float InchReading::Across(float pointerX, float maxMeasure, float measureOffset) {
    return kFullReading - kReadingSpan * pointerX / maxMeasure - measureOffset;
}

float InchReading::Along(float handleLocalX) {
    return kFullReading + kReadingSpan * handleLocalX / kLengthTravel;
}

std::string InchReading::Text(float reading) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%02ld", std::lround(reading));
    return std::string(digits) + "''";
}
