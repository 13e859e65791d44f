// LowPassFilter: a two-pole state-variable low-pass (topology-preserving, stable at any cutoff), with a
// resonance from 0 (gentle) to 1 (ringing); its cutoff may move every sample.
#pragma once

namespace device::audio {

class LowPassFilter {
public:
    explicit LowPassFilter(float sampleRate) : sampleRate_(sampleRate) {}

    void Tune(float cutoff, float resonance);
    float Process(float input);

private:
    float sampleRate_;
    float g_ = 0.0f;
    float k_ = 2.0f;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float a3_ = 0.0f;
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
};

} // namespace device::audio
