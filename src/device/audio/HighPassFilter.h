// HighPassFilter: a one-pole high-pass, for thinning noise and for keeping a sound off direct current.
#pragma once

namespace device::audio {

class HighPassFilter {
public:
    HighPassFilter(float cutoff, float sampleRate);

    float Process(float input);

private:
    float coefficient_;
    float lastInput_ = 0.0f;
    float lastOutput_ = 0.0f;
};

} // namespace device::audio
