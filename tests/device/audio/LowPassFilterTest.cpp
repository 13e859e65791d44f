// Tests of LowPassFilter: tones below the cutoff pass, tones well above it fade, and resonance lifts the
// cutoff itself.
#include "device/audio/LowPassFilter.h"
#include "device/audio/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kRate = 44100.0f;

// The loudness (peak after settling) of a sine of `frequency` through the filter, relative to going in.
float Gain(float frequency, float cutoff, float resonance) {
    device::audio::LowPassFilter filter(kRate);
    filter.Tune(cutoff, resonance);
    device::audio::Oscillator tone(platform::Waveform::Sine, kRate, 0.0f, 1);
    float peak = 0.0f;
    for (int i = 0; i < 8820; ++i) {
        const float out = filter.Process(tone.Next(frequency));
        if (i > 4410) {
            peak = std::fmax(peak, std::fabs(out));
        }
    }
    return peak;
}

TEST(LowPassFilter, PassesLowTonesAndSoftensHighOnes) {
    EXPECT_NEAR(Gain(100.0f, 2000.0f, 0.0f), 1.0f, 0.05f);
    EXPECT_LT(Gain(8000.0f, 1000.0f, 0.0f), 0.05f) << "three octaves up: about 36 dB down";
    EXPECT_GT(Gain(1000.0f, 1000.0f, 1.0f), 2.0f * Gain(1000.0f, 1000.0f, 0.0f)) << "resonance rings";
}

} // namespace
