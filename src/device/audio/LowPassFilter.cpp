#include "device/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace device::audio {

void LowPassFilter::Tune(float cutoff, float resonance) {
    // Kept below Nyquist, where the warped frequency runs off to infinity.
    const float hertz = std::clamp(cutoff, 10.0f, sampleRate_ * 0.45f);
    g_ = std::tan(std::numbers::pi_v<float> * hertz / sampleRate_);
    // Damping from 1.4 (no peak) down to 0.1 (a strong ring).
    k_ = 1.4f - 1.3f * std::clamp(resonance, 0.0f, 1.0f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float LowPassFilter::Process(float input) {
    const float v3 = input - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    return v2;
}

} // namespace device::audio
