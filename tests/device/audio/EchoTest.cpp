// Tests of Echo: a click comes back after the delay, quieter each time, and round a loop its last echoes
// come back at the start.
#include "device/audio/Echo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Echo, RepeatsAClickAtTheDelayEachTimeQuieter) {
    std::vector<float> samples(100, 0.0f);
    samples[10] = 1.0f;
    device::audio::Echo::Apply({.delay = 0.02f, .feedback = 0.5f, .mix = 0.5f}, 1000.0f, false, samples);
    EXPECT_FLOAT_EQ(samples[10], 1.0f);
    EXPECT_FLOAT_EQ(samples[30], 0.5f);
    EXPECT_FLOAT_EQ(samples[50], 0.25f);
    EXPECT_FLOAT_EQ(samples[20], 0.0f);
    EXPECT_FLOAT_EQ(samples[5], 0.0f) << "nothing comes before the sound";
}

TEST(Echo, RoundALoopTheEchoOfTheEndComesBackAtTheStart) {
    std::vector<float> samples(100, 0.0f);
    samples[90] = 1.0f;
    device::audio::Echo::Apply({.delay = 0.02f, .feedback = 0.5f, .mix = 0.5f}, 1000.0f, true, samples);
    // Five delays make the loop, so each echo comes round again 1/32 as loud, for ever.
    const float rounds = 1.0f / (1.0f - 1.0f / 32.0f);
    EXPECT_NEAR(samples[10], 0.5f * rounds, 1e-4f);
    EXPECT_NEAR(samples[30], 0.25f * rounds, 1e-4f);
    EXPECT_NEAR(samples[90], 1.0f + 0.5f / 16.0f * rounds, 1e-4f);
}

} // namespace
