// Random: the one shared, seedable generator of the game.
//
// Built on mt19937, whose output the C++ standard fixes, with our own mapping to ranges, so the same seed
// gives the same game on every platform and standard library.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace platform {

class Random {
public:
    static void Seed(std::uint32_t seed);

    // min inclusive, max exclusive; returns min when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    // Both bounds inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in 0..1, both inclusive.
    static float Value();
    // Uniform point inside (or on) the unit circle.
    static glm::vec2 InsideUnitCircle();
};

} // namespace platform
