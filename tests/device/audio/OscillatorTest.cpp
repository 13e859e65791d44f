// Tests of the oscillator's sine: any phase, even one that is no number any more, reads its table.
#include "device/audio/Oscillator.h"

#include <gtest/gtest.h>

#include <limits>

using device::audio::Oscillator;

TEST(Oscillator, TheSineOfAnyPhaseIsReadFromItsTable) {
    struct Case {
        const char* phase;
        float cycles;
        float sine;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const Case& c : {
             Case{.phase = "a quarter cycle", .cycles = 0.25f, .sine = 1.0f},
             Case{.phase = "three quarters before", .cycles = -0.75f, .sine = 1.0f},
             // Wraps to a whole cycle in float arithmetic: the table's last entry and one past it.
             Case{.phase = "just below zero", .cycles = -1e-10f, .sine = 0.0f},
             Case{.phase = "infinite", .cycles = kInfinity, .sine = 0.0f},
             Case{.phase = "minus infinity", .cycles = -kInfinity, .sine = 0.0f},
             Case{.phase = "not a number", .cycles = std::numeric_limits<float>::quiet_NaN(), .sine = 0.0f},
         }) {
        EXPECT_NEAR(Oscillator::Sine(c.cycles), c.sine, 1e-4f) << c.phase;
    }
}
