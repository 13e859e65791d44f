// Oscillator: one voice's waveform, band-limited (the steps of square and sawtooth are smoothed, so high
// notes do not alias into harsh whistles), or sample-and-hold noise.
#pragma once

#include "device/audio/SynthRandom.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>

namespace device::audio {

class Oscillator {
public:
    // Starts at `phase` (0 to 1) of its cycle; noise draws from `seed`.
    Oscillator(platform::Waveform wave, float sampleRate, float phase, std::uint32_t seed);

    // The next sample, -1 to 1, at `frequency` hertz (noise: new values a second), its phase bent by
    // `phaseShift` cycles.
    float Next(float frequency, float phaseShift = 0.0f);

    static float Sine(float cycles);

private:
    platform::Waveform wave_;
    float sampleRate_;
    float phase_;
    float held_ = 0.0f;
    SynthRandom random_;
};

} // namespace device::audio
