#include "device/audio/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace device::audio {
namespace {

constexpr int kTableSize = 4096;

// One cycle of a sine, with one more entry so interpolation never wraps.
const std::array<float, kTableSize + 1>& SineTable() {
    static const std::array<float, kTableSize + 1> table = [] {
        std::array<float, kTableSize + 1> values{};
        for (int i = 0; i <= kTableSize; ++i) {
            values[static_cast<std::size_t>(i)] =
                std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kTableSize);
        }
        return values;
    }();
    return table;
}

// The part of a cycle, from 0 to below 1. A phase that is no number any more (a pitch or a modulation pushed
// to infinity by an extreme recipe) starts its cycle over, and so does a tiny negative one, which rounds up
// to a whole cycle: either would read past the sine table's end.
float Wrap(float cycles) {
    if (!std::isfinite(cycles)) {
        return 0.0f;
    }
    const float part = cycles - std::floor(cycles);
    return part < 1.0f ? part : 0.0f;
}

// The correction that rounds off a jump of 2 at phase 0 (polynomial band-limited step).
float Blep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

} // namespace

Oscillator::Oscillator(platform::Waveform wave, float sampleRate, float phase, std::uint32_t seed)
    : wave_(wave), sampleRate_(sampleRate), phase_(Wrap(phase)), random_(seed) {
    held_ = random_.Signed();
}

float Oscillator::Sine(float cycles) {
    const float position = Wrap(cycles) * kTableSize;
    const int index = static_cast<int>(position);
    const float fraction = position - static_cast<float>(index);
    const auto& table = SineTable();
    const float a = table[static_cast<std::size_t>(index)];
    return a + (table[static_cast<std::size_t>(index) + 1] - a) * fraction;
}

float Oscillator::Next(float frequency, float phaseShift) {
    const float step = std::fmin(frequency / sampleRate_, 0.5f);
    const float phase = Wrap(phase_ + phaseShift);
    float value = 0.0f;
    switch (wave_) {
    case platform::Waveform::Sine:
        value = Sine(phase);
        break;
    case platform::Waveform::Triangle:
        value = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        break;
    case platform::Waveform::Sawtooth:
        value = 2.0f * phase - 1.0f - Blep(phase, step);
        break;
    case platform::Waveform::Square:
        value = (phase < 0.5f ? 1.0f : -1.0f) + Blep(phase, step) - Blep(Wrap(phase + 0.5f), step);
        break;
    case platform::Waveform::Noise:
        // A new value each time the phase comes round.
        if (phase_ + frequency / sampleRate_ >= 1.0f) {
            held_ = random_.Signed();
        }
        value = held_;
        phase_ = Wrap(phase_ + frequency / sampleRate_);
        return value;
    }
    phase_ = Wrap(phase_ + step);
    return value;
}

} // namespace device::audio
