// FloatOps: the float operations the painting loops run once per pixel, written out and always inlined.
// A browser's build is made for size, and there each of the library's own would be a call; every one
// here gives the same float as the glm or std function named beside it, so the pictures do not change.
#pragma once

#include <cmath>
#include <cstdint>

namespace device::images::FloatOps {

// As glm::abs.
[[gnu::always_inline]] inline float Abs(float value) {
    return value >= 0.0f ? value : -value;
}

// As std::min and std::max.
[[gnu::always_inline]] inline float Min(float a, float b) {
    return b < a ? b : a;
}
[[gnu::always_inline]] inline float Max(float a, float b) {
    return a < b ? b : a;
}

// As glm::clamp.
[[gnu::always_inline]] inline float Clamp(float value, float low, float high) {
    return Min(Max(value, low), high);
}

// As glm::mix: from `from` to `to` by `t`.
[[gnu::always_inline]] inline float Mix(float from, float to, float t) {
    return from * (1.0f - t) + to * t;
}

// As glm::length of (x, y).
[[gnu::always_inline]] inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// As std::lround of `value` clamped to 0..1 and scaled to 0..255: the fraction of a value this small is
// exact, so a half rounds up as lround's does, with no library call.
[[gnu::always_inline]] inline std::uint8_t Byte(float value) {
    const float scaled = Clamp(value, 0.0f, 1.0f) * 255.0f;
    const int whole = static_cast<int>(scaled);
    return static_cast<std::uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

} // namespace device::images::FloatOps
