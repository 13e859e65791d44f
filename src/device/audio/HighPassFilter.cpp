/*
 * Lets changes in a signal through while a constant level decays away.
 */
#include "device/audio/HighPassFilter.h"

#include <cmath>
#include <numbers>

namespace device::audio {

HighPassFilter::HighPassFilter(float cutoff, float sampleRate)
    : coefficient_(std::exp(-2.0f * std::numbers::pi_v<float> * cutoff / sampleRate)) {}

float HighPassFilter::Process(float input) {
    // Steady input adds nothing, so the output shrinks by coefficient_ each sample.
    lastOutput_ = coefficient_ * (lastOutput_ + input - lastInput_);
    lastInput_ = input;
    return lastOutput_;
}

} // namespace device::audio
