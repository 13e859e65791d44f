/*
 * Maps the raw 32-bit output of one shared generator to integers, floats and points. Every draw
 * advances the same sequence, so adding or removing one shifts all later results.
 */
#include "platform/core/Random.h"

#include <limits>
#include <random>

namespace platform {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

// Uniform in [0, bound) without modulo bias.
std::uint32_t Below(std::uint32_t bound) {
    // Highest draw accepted. For bound 6, 2^32 leaves remainder 4, so the limit is 4294967291 and
    // each result has 715827882 draws behind it. The bound must not be zero.
    const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() -
                                (std::numeric_limits<std::uint32_t>::max() % bound + 1) % bound;
    std::uint32_t r = 0;
    do {
        r = static_cast<std::uint32_t>(Generator()());
    } while (r > limit);
    return r % bound;
}

} // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the span of two ints can exceed the int range.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Value() {
    const auto r = static_cast<std::uint32_t>(Generator()());
    // Divides in double, which holds every 32-bit draw exactly; the largest draw gives exactly 1.
    return static_cast<float>(static_cast<double>(r) / std::numeric_limits<std::uint32_t>::max());
}

float Random::Range(float minInclusive, float maxInclusive) {
    const auto r = static_cast<std::uint32_t>(Generator()());
    const double u = static_cast<double>(r) / std::numeric_limits<std::uint32_t>::max();
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * u);
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection keeps the distribution uniform over the disc and the point never outside it.
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

} // namespace platform
