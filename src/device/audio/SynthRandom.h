// SynthRandom: the synthesiser's own small random numbers (xorshift), so a recipe always makes the same
// samples, on every machine and whatever the game's random numbers do.
#pragma once

#include <cstdint>

namespace device::audio {

class SynthRandom {
public:
    explicit SynthRandom(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

    // From 0 up to (not including) 1.
    float Unit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    // From -1 up to 1.
    float Signed() { return Unit() * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
};

} // namespace device::audio
