// Tests of Mathf's critically damped smoothing: each step is the spring's exact motion (so any cutting of
// time into frames lands on the same curve), it never swings past the target, it respects a speed cap,
// and angles take the shorter way round.
#include "platform/core/Mathf.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Mathf;

namespace {

// Steps `steps` frames of `total` / `steps` seconds; returns the value and leaves the velocity in `velocity`.
float Settle(float current, float target, float& velocity, float smoothTime, float total, int steps) {
    const float deltaTime = total / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        current = Mathf::SmoothDamp(current, target, velocity, smoothTime, deltaTime);
    }
    return current;
}

TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedSpringWhateverTheFrames) {
    // From rest at distance d, with omega = 2 / smoothTime, after time t the remaining distance is
    // d (1 + omega t) e^(-omega t) and the velocity omega^2 d t e^(-omega t) towards the target.
    struct Case {
        float from;
        float to;
        float smoothTime;
        float total;
        int steps;
        float expected;
        float velocity;
    };
    const float e1 = std::exp(-1.0f);
    const float e4 = std::exp(-4.0f);
    const std::vector<Case> cases = {
        // omega 4, t 0.25: 10 - 10 * 2 / e = 2.6424; velocity 16 * 10 * 0.25 / e = 14.715.
        {.from = 0.0f,
         .to = 10.0f,
         .smoothTime = 0.5f,
         .total = 0.25f,
         .steps = 1,
         .expected = 10.0f - 20.0f * e1,
         .velocity = 40.0f * e1},
        {.from = 0.0f,
         .to = 10.0f,
         .smoothTime = 0.5f,
         .total = 0.25f,
         .steps = 5,
         .expected = 10.0f - 20.0f * e1,
         .velocity = 40.0f * e1},
        // omega 4, t 1: 10 - 10 * 5 * e^-4 = 9.0842; velocity 160 e^-4 = 2.9305.
        {.from = 0.0f,
         .to = 10.0f,
         .smoothTime = 0.5f,
         .total = 1.0f,
         .steps = 50,
         .expected = 10.0f - 50.0f * e4,
         .velocity = 160.0f * e4},
        {.from = 0.0f,
         .to = 10.0f,
         .smoothTime = 0.5f,
         .total = 1.0f,
         .steps = 90,
         .expected = 10.0f - 50.0f * e4,
         .velocity = 160.0f * e4},
        // Downwards, omega 2, t 0.5: -3 + 5 * 2 / e = 0.6788; velocity -4 * 5 * 0.5 / e = -3.6788.
        {.from = 2.0f,
         .to = -3.0f,
         .smoothTime = 1.0f,
         .total = 0.5f,
         .steps = 3,
         .expected = -3.0f + 10.0f * e1,
         .velocity = -10.0f * e1},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.from) + " to " + std::to_string(c.to) + " in " +
                                 std::to_string(c.steps) + " steps of " + std::to_string(c.total);
        float velocity = 0.0f;
        EXPECT_NEAR(Settle(c.from, c.to, velocity, c.smoothTime, c.total, c.steps), c.expected, 1e-4f)
            << what;
        EXPECT_NEAR(velocity, c.velocity, 1e-3f) << what;
    }
}

TEST(MathfTest, SmoothDampCarriesTheVelocityItIsGiven) {
    struct Case {
        std::string name;
        float current;
        float target;
        float velocity;
        float expected;
        float expectedVelocity;
    };
    // omega 2, dt 0.1, decay e^-0.2 = 0.818731.
    const std::vector<Case> cases = {
        // Heading away at 5: drift (-5 + 2 * -1) * 0.1 = -0.7; 1 + (-1 - 0.7) * decay; (-5 + 1.4) * decay.
        {.name = "moving away",
         .current = 0.0f,
         .target = 1.0f,
         .velocity = -5.0f,
         .expected = 1.0f - 1.7f * 0.818731f,
         .expectedVelocity = -3.6f * 0.818731f},
        // Heading there at 100 it would reach 1 + 8.8 * decay = 8.2: it stops at the target instead.
        {.name = "too fast upwards",
         .current = 0.0f,
         .target = 1.0f,
         .velocity = 100.0f,
         .expected = 1.0f,
         .expectedVelocity = 0.0f},
        {.name = "too fast downwards",
         .current = 0.0f,
         .target = -1.0f,
         .velocity = -100.0f,
         .expected = -1.0f,
         .expectedVelocity = 0.0f},
    };
    for (const Case& c : cases) {
        float velocity = c.velocity;
        EXPECT_NEAR(Mathf::SmoothDamp(c.current, c.target, velocity, 1.0f, 0.1f), c.expected, 1e-4f)
            << c.name;
        EXPECT_NEAR(velocity, c.expectedVelocity, 1e-4f) << c.name;
    }
}

TEST(MathfTest, SmoothDampNeverPassesTheTargetAndKeepsItsSpeedCap) {
    float value = 0.0f;
    float velocity = 0.0f;
    // Capped at 10 per second with smoothTime 1 the spring chases a goal at most 10 away: the first half
    // second is 10 - 20 / e = 2.6424 at 20 / e = 7.3576 per second.
    value = Mathf::SmoothDamp(value, 100.0f, velocity, 1.0f, 0.5f, 10.0f);
    EXPECT_NEAR(value, 10.0f - 20.0f * std::exp(-1.0f), 1e-4f);
    EXPECT_NEAR(velocity, 20.0f * std::exp(-1.0f), 1e-4f);
    float previous = value;
    for (int frame = 0; frame < 2000; ++frame) {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 1.0f, 0.02f, 10.0f);
        ASSERT_GE(value, previous) << "frame " << frame;
        ASSERT_LE(value, 100.0f) << "frame " << frame;
        ASSERT_LE(value - previous, 10.0f * 0.02f * 1.0001f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 100.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampOfNoTimeChangesNothingAndAZeroSmoothTimeSnaps) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 9.0f, velocity, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
    EXPECT_EQ(Mathf::SmoothDamp(4.0f, 9.0f, velocity, 0.3f, -0.1f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
    velocity = 0.0f;
    const float snapped = Mathf::SmoothDamp(4.0f, 9.0f, velocity, 0.0f, 1.0f / 90.0f);
    EXPECT_NEAR(snapped, 9.0f, 1e-4f);
    EXPECT_FALSE(std::isnan(velocity));
}

TEST(MathfTest, SmoothDampAngleTakesTheShorterWayAndArrivesWithoutSwingingPast) {
    struct Case {
        float current;
        float target;
        // Where it ends, unwrapped: the start plus the shorter signed turn.
        float arrival;
    };
    const std::vector<Case> cases = {
        {.current = 350.0f, .target = 10.0f, .arrival = 370.0f},
        {.current = 10.0f, .target = 350.0f, .arrival = -10.0f},
        {.current = 170.0f, .target = -170.0f, .arrival = 190.0f},
        {.current = -170.0f, .target = 170.0f, .arrival = -190.0f},
        {.current = 30.0f, .target = 60.0f, .arrival = 60.0f},
        {.current = 720.0f, .target = 10.0f, .arrival = 730.0f},
    };
    // The hand mover's smoothing: 0.05 s at 90 frames per second; omega = 40.
    const float smoothTime = 0.05f;
    const float deltaTime = 1.0f / 90.0f;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.current) + " to " + std::to_string(c.target);
        const float direction = c.arrival > c.current ? 1.0f : -1.0f;
        float angle = c.current;
        float velocity = 0.0f;
        for (int frame = 1; frame <= 45; ++frame) {
            const float next = Mathf::SmoothDampAngle(angle, c.target, velocity, smoothTime, deltaTime);
            ASSERT_GE((next - angle) * direction, 0.0f) << what << ", frame " << frame << ": turned back";
            ASSERT_LE((next - c.arrival) * direction, 0.0f) << what << ", frame " << frame << ": swung past";
            angle = next;
            // The closed form: the turn left is d (1 + omega t) e^(-omega t).
            const float t = static_cast<float>(frame) * deltaTime;
            const float left = (c.arrival - c.current) * (1.0f + 40.0f * t) * std::exp(-40.0f * t);
            ASSERT_NEAR(angle, c.arrival - left, 2e-3f) << what << ", frame " << frame;
        }
        // Half a second is ten smoothing times: 20 degrees shrink to 20 * 21 * e^-20, nothing.
        EXPECT_NEAR(angle, c.arrival, 1e-3f) << what;
    }
}

TEST(MathfTest, SmoothDampAngleFrom350To10GoesThroughZero) {
    float angle = 350.0f;
    float velocity = 0.0f;
    bool crossedZero = false;
    // Three smoothing times: 20 * 7 * e^-6 = 0.347 degrees are left.
    for (int frame = 0; frame < 15; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.05f, 0.01f);
        crossedZero = crossedZero || angle >= 360.0f;
        EXPECT_GT(angle, 340.0f) << "it never turns the long way, down through 180";
    }
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(angle, 370.0f - 140.0f * std::exp(-6.0f), 1e-3f);
    EXPECT_NEAR(std::fmod(angle, 360.0f), 10.0f, 0.35f);
}

} // namespace
