// Tests for the easing curves: hand-computed values, exact ends, clamping, names and curve symmetries.
#include "platform/motion/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Absolute tolerance for comparisons against rounded constants or between two separately rounded
// results. The tests of the ends and of clamping compare with EXPECT_EQ instead, because there
// even this much error is too much.
constexpr float kTolerance = 1e-5f;

// Builds the list by casting the integers from 0 up to Punch, so it relies on the enumerators
// being contiguous, starting at 0 and having Punch last. An enumerator declared after Punch would
// be left out of the exact-end, clamping and name tests without any failure to show it.
std::vector<Ease> AllEases() {
    std::vector<Ease> eases;
    for (int i = 0; i <= static_cast<int>(Ease::Punch); ++i) {
        eases.push_back(static_cast<Ease>(i));
    }
    return eases;
}

// Used as trace text, since a failed comparison inside a loop prints the values but not which
// curve and time they belong to. std::to_string writes six decimals, so -0.001 appears as
// -0.001000 and a smaller difference between two times would not show.
std::string Describe(Ease ease, float t) {
    return std::string(Easing::Name(ease)) + " at t = " + std::to_string(t);
}

// The time is a float because that is what the curve is called with, while the expected value
// stays a double so that a constant such as 0.29289322 is not rounded a second time before it is
// compared.
struct CurveCase {
    Ease ease;
    float t;
    double expected;
};

// Checks values worked out from the formulas beside them, not from another call to the easing
// code. Every in-out curve but InOutSine has a case on both sides of 0.5, because the hand
// formulas differ between the two halves: InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 but 1 - 0.5^2
// / 2 = 0.875 at 0.75.
TEST(EasingTest, CurvesMatchHandComputedValues) {
    // c1 = 1.70158, c3 = 2.70158, c2 = c1 * 1.525 = 2.5949095; c4 = 2 pi / 3, c5 = 2 pi / 4.5;
    // n1 = 7.5625 = 121/16, d1 = 2.75 = 11/4.
    const std::vector<CurveCase> cases = {
        {.ease = Ease::Linear, .t = 0.3f, .expected = 0.3},
        // Powers.
        {.ease = Ease::InQuad, .t = 0.5f, .expected = 0.25},          // 0.5^2
        {.ease = Ease::OutQuad, .t = 0.5f, .expected = 0.75},         // 1 - 0.5^2
        {.ease = Ease::InOutQuad, .t = 0.25f, .expected = 0.125},     // 2 * 0.25^2
        {.ease = Ease::InOutQuad, .t = 0.75f, .expected = 0.875},     // 1 - 0.5^2 / 2
        {.ease = Ease::InCubic, .t = 0.5f, .expected = 0.125},        // 0.5^3
        {.ease = Ease::OutCubic, .t = 0.25f, .expected = 0.578125},   // 1 - 0.75^3 = 1 - 0.421875
        {.ease = Ease::InOutCubic, .t = 0.25f, .expected = 0.0625},   // 4 * 0.25^3
        {.ease = Ease::InOutCubic, .t = 0.6f, .expected = 0.744},     // 1 - 0.8^3 / 2 = 1 - 0.256
        {.ease = Ease::InQuart, .t = 0.5f, .expected = 0.0625},       // 0.5^4
        {.ease = Ease::OutQuart, .t = 0.5f, .expected = 0.9375},      // 1 - 0.5^4
        {.ease = Ease::InOutQuart, .t = 0.25f, .expected = 0.03125},  // 8 * 0.25^4
        {.ease = Ease::InOutQuart, .t = 0.75f, .expected = 0.96875},  // 1 - 0.5^4 / 2
        {.ease = Ease::InQuint, .t = 0.5f, .expected = 0.03125},      // 0.5^5
        {.ease = Ease::OutQuint, .t = 0.5f, .expected = 0.96875},     // 1 - 0.5^5
        {.ease = Ease::InOutQuint, .t = 0.25f, .expected = 0.015625}, // 16 * 0.25^5
        {.ease = Ease::InOutQuint, .t = 0.8f, .expected = 0.99488},   // 1 - 0.4^5 / 2 = 1 - 0.00512
        // Sine.
        {.ease = Ease::InSine, .t = 0.5f, .expected = 0.29289322},     // 1 - cos(pi/4) = 1 - 0.70710678
        {.ease = Ease::InSine, .t = 2.0f / 3.0f, .expected = 0.5},     // 1 - cos(pi/3)
        {.ease = Ease::OutSine, .t = 0.5f, .expected = 0.70710678},    // sin(pi/4)
        {.ease = Ease::OutSine, .t = 1.0f / 3.0f, .expected = 0.5},    // sin(pi/6)
        {.ease = Ease::InOutSine, .t = 0.25f, .expected = 0.14644661}, // (1 - cos(pi/4)) / 2
        {.ease = Ease::InOutSine, .t = 0.5f, .expected = 0.5},         // (1 - cos(pi/2)) / 2
        // Expo.
        {.ease = Ease::InExpo, .t = 0.5f, .expected = 0.03125},      // 2^(5 - 10)
        {.ease = Ease::InExpo, .t = 0.9f, .expected = 0.5},          // 2^(9 - 10)
        {.ease = Ease::OutExpo, .t = 0.1f, .expected = 0.5},         // 1 - 2^-1
        {.ease = Ease::OutExpo, .t = 0.5f, .expected = 0.96875},     // 1 - 2^-5
        {.ease = Ease::InOutExpo, .t = 0.25f, .expected = 0.015625}, // 2^(5 - 10) / 2
        {.ease = Ease::InOutExpo, .t = 0.75f, .expected = 0.984375}, // (2 - 2^(10 - 15)) / 2
        // Circ.
        {.ease = Ease::InCirc, .t = 0.6f, .expected = 0.2},    // 1 - sqrt(1 - 0.36)
        {.ease = Ease::OutCirc, .t = 0.4f, .expected = 0.8},   // sqrt(1 - 0.6^2)
        {.ease = Ease::InOutCirc, .t = 0.3f, .expected = 0.1}, // (1 - sqrt(1 - 0.6^2)) / 2
        {.ease = Ease::InOutCirc, .t = 0.7f, .expected = 0.9}, // (1 + sqrt(1 - 0.6^2)) / 2
        // Bounce: Out(0.2) first arc, Out(0.5), Out(0.8), Out(0.95) the later ones.
        {.ease = Ease::OutBounce, .t = 0.2f, .expected = 0.3025}, // 7.5625 * 0.04
        // u = 0.5 - 1.5/2.75 = -1/22: 121/16 / 484 + 0.75
        {.ease = Ease::OutBounce, .t = 0.5f, .expected = 0.765625},
        // u = 0.8 - 2.25/2.75 = -1/55: 121/16 / 3025 + 0.9375
        {.ease = Ease::OutBounce, .t = 0.8f, .expected = 0.94},
        // u = 0.95 - 2.625/2.75 = -1/220: 0.00015625 + 0.984375
        {.ease = Ease::OutBounce, .t = 0.95f, .expected = 0.98453125},
        {.ease = Ease::InBounce, .t = 0.5f, .expected = 0.234375},      // 1 - Out(0.5)
        {.ease = Ease::InBounce, .t = 0.8f, .expected = 0.6975},        // 1 - Out(0.2)
        {.ease = Ease::InOutBounce, .t = 0.25f, .expected = 0.1171875}, // (1 - Out(0.5)) / 2
        {.ease = Ease::InOutBounce, .t = 0.6f, .expected = 0.65125},    // (1 + Out(0.2)) / 2
        // Back.
        {.ease = Ease::InBack, .t = 0.5f, .expected = -0.0876975}, // 2.70158 * 0.125 - 1.70158 * 0.25
        {.ease = Ease::OutBack, .t = 0.5f, .expected = 1.0876975}, // 1 + 2.70158 * (-0.125) + 1.70158 * 0.25
        // 0.5^2 * (3.5949095 * 0.5 - 2.5949095) / 2
        {.ease = Ease::InOutBack, .t = 0.25f, .expected = -0.09968184375},
        // (0.5^2 * (3.5949095 * -0.5 + 2.5949095) + 2) / 2
        {.ease = Ease::InOutBack, .t = 0.75f, .expected = 1.09968184375},
        // Elastic.
        // -2^-5 * sin(-5.75 c4) = -2^-5 * sin(pi/6)
        {.ease = Ease::InElastic, .t = 0.5f, .expected = -0.015625},
        // -2^-1 * sin(-1.75 c4) = -2^-1 * sin(-7 pi/6)
        {.ease = Ease::InElastic, .t = 0.9f, .expected = -0.25},
        // 2^-1 * sin(0.25 c4) + 1 = 0.5 * sin(pi/6) + 1
        {.ease = Ease::OutElastic, .t = 0.1f, .expected = 1.25},
        // 2^-5 * sin(4.25 c4) + 1 = 2^-5 * sin(5 pi/6) + 1
        {.ease = Ease::OutElastic, .t = 0.5f, .expected = 1.015625},
        // -2^-5 * sin(-6.125 c5) / 2 = 2^-5 * sin(5 pi/18) / 2
        {.ease = Ease::InOutElastic, .t = 0.25f, .expected = 0.011969444},
        // -2^-2 * sin(-3.125 c5) / 2 = -2^-2 * sin(11 pi/18) / 2
        {.ease = Ease::InOutElastic, .t = 0.4f, .expected = -0.11746158},
        // 2^-5 * sin(3.875 c5) / 2 + 1 = 1 - 2^-5 * sin(5 pi/18) / 2
        {.ease = Ease::InOutElastic, .t = 0.75f, .expected = 0.98803056},
        // Spring: (1 - e^(-6t) cos(4 pi t)) / (1 - e^-6).
        {.ease = Ease::Spring, .t = 0.125f, .expected = 1.00248491}, // cos(pi/2) = 0: 1 / (1 - e^-6)
        // (1 + e^-1.5) / (1 - e^-6) = 1.22313016 / 0.99752125
        {.ease = Ease::Spring, .t = 0.25f, .expected = 1.22616953},
        {.ease = Ease::Spring, .t = 0.5f, .expected = 0.95257413}, // (1 - e^-3) / (1 - e^-6) = 1 / (1 + e^-3)
        // Punch: sin(6 pi t) (1 - t)^2.
        {.ease = Ease::Punch, .t = 1.0f / 12.0f, .expected = 0.84027778}, // sin(pi/2) * (11/12)^2 = 121/144
        {.ease = Ease::Punch, .t = 0.25f, .expected = -0.5625},           // sin(3 pi/2) * 0.75^2
        {.ease = Ease::Punch, .t = 0.5f, .expected = 0.0},                // sin(3 pi) = 0
        {.ease = Ease::Punch, .t = 0.75f, .expected = 0.0625},            // sin(9 pi/2) * 0.25^2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Describe(c.ease, c.t));
        // EXPECT_NEAR works in doubles, so the float result is widened and the expected value
        // keeps its full precision.
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, kTolerance);
    }
}

// Equality is exact so that a finished animation rests on its target and not beside it. A plain
// formula can miss: 2^(10t - 10), the one behind the InExpo cases, gives 2^-10, about 0.00098, at
// t = 0, and that would fail here.
TEST(EasingTest, EndsAreExact) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(Easing::Name(ease));
        // Punch swings away and comes back, so it ends on the value it started from, while the
        // other curves end on 1.
        const float end = ease == Ease::Punch ? 0.0f : 1.0f;
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), end);
    }
}

// Times outside the range must give exactly the value of the nearer end. Without clamping, Linear
// would return -0.001 for the first early time, and an infinite time would turn a sine into NaN,
// which compares unequal to everything and so fails too.
TEST(EasingTest, ClampsTimeOutsideZeroToOne) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The lists run from just outside the range to infinity: the nearest values catch a curve that
    // extrapolates slightly, the infinite ones a formula that cannot take them.
    const std::vector<float> before = {-0.001f, -0.5f, -100.0f, -kInf};
    const std::vector<float> after = {1.001f, 1.5f, 100.0f, kInf};
    for (Ease ease : AllEases()) {
        const float end = ease == Ease::Punch ? 0.0f : 1.0f;
        for (float t : before) {
            SCOPED_TRACE(Describe(ease, t));
            EXPECT_EQ(Easing::Evaluate(ease, t), 0.0f);
        }
        for (float t : after) {
            SCOPED_TRACE(Describe(ease, t));
            EXPECT_EQ(Easing::Evaluate(ease, t), end);
        }
    }
}

// Sends each curve through Name and back through FromName. A name shared by two curves would make
// the way back ambiguous, hence the set. The set holds views and not copies, so the characters
// behind a name must stay alive until the test ends.
TEST(EasingTest, EveryEaseRoundTripsThroughItsName) {
    std::set<std::string_view> seen;
    for (Ease ease : AllEases()) {
        const std::string_view name = Easing::Name(ease);
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(name.empty());
        // insert reports false in second when an equal name is already there, so the failure lands
        // on the later of the two curves that share it.
        EXPECT_TRUE(seen.insert(name).second) << "name used twice";
        // FromName returns an optional, and an empty optional is unequal to any value, so a name
        // that is not recognised fails here as well as one that maps to the wrong curve.
        EXPECT_EQ(Easing::FromName(name), ease);
    }
}

// Pins the literal spellings. The round trip above would still pass if a name were changed
// consistently in both directions, but scene data holding the old spelling would stop resolving.
// Note that linear, spring and punch carry no ease prefix.
TEST(EasingTest, NamesAreSpelledAsInSceneData) {
    const std::vector<std::pair<std::string_view, Ease>> cases = {
        {"linear", Ease::Linear},
        {"spring", Ease::Spring},
        {"punch", Ease::Punch},
        {"easeInQuad", Ease::InQuad},
        {"easeOutCubic", Ease::OutCubic},
        {"easeInOutSine", Ease::InOutSine},
        {"easeOutBack", Ease::OutBack},
        {"easeInBack", Ease::InBack},
        {"easeOutBounce", Ease::OutBounce},
        {"easeInOutElastic", Ease::InOutElastic},
    };
    for (const auto& [name, ease] : cases) {
        SCOPED_TRACE(std::string(name));
        // Both directions are checked against the literal, so an alias accepted by FromName but
        // not returned by Name would fail on this line.
        EXPECT_EQ(Easing::Name(ease), name);
        EXPECT_EQ(Easing::FromName(name), ease);
    }
}

// Covers near misses as well as nonsense: easeIn and easeInOut are beginnings of valid names, and
// easeInQuadratic begins with the valid easeInQuad, so matching by prefix in either direction
// would be caught.
TEST(EasingTest, UnknownNamesAreRejected) {
    const std::vector<std::string_view> unknown = {"",          "wobble", "easeIn", "easeInQuadratic",
                                                   "easeInOut", "ease"};
    for (std::string_view name : unknown) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(Easing::FromName(name), std::nullopt);
    }
}

// Checks f(1 - t) = 1 - f(t). For InOutQuad, f(0.25) = 0.125 and f(0.75) = 0.875 add up to 1. This
// ties the two halves of a curve together, so a change to one half alone fails even at times the
// table of values does not cover.
TEST(EasingTest, InOutCurvesArePointSymmetricAboutTheMiddle) {
    const std::vector<Ease> inOut = {Ease::InOutQuad, Ease::InOutCubic,  Ease::InOutQuart, Ease::InOutQuint,
                                     Ease::InOutSine, Ease::InOutExpo,   Ease::InOutCirc,  Ease::InOutBounce,
                                     Ease::InOutBack, Ease::InOutElastic};
    // Times up to 0.5 are enough because 1 - t reaches the other half. At 0.5 itself both sides
    // use the same time, which forces the curve through 0.5.
    const std::vector<float> times = {0.1f, 0.2f, 0.3f, 0.37f, 0.45f, 0.5f};
    for (Ease ease : inOut) {
        for (float t : times) {
            SCOPED_TRACE(Describe(ease, t));
            EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - t), 1.0f - Easing::Evaluate(ease, t), kTolerance);
        }
    }
}

// Checks Out(t) = 1 - In(1 - t), the in curve turned half a turn about the centre. For the
// quadratic pair at t = 0.2, In(0.8) = 0.64, so Out(0.2) must be 0.36. The pairs list the in curve
// first; the relation also holds with the two swapped.
TEST(EasingTest, OutCurvesMirrorTheirInCurves) {
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},
        {Ease::InSine, Ease::OutSine},   {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InBounce, Ease::OutBounce},
        {Ease::InBack, Ease::OutBack},   {Ease::InElastic, Ease::OutElastic},
    };
    const std::vector<float> times = {0.05f, 0.2f, 0.35f, 0.5f, 0.66f, 0.9f};
    for (const auto& [in, out] : pairs) {
        for (float t : times) {
            SCOPED_TRACE(Describe(out, t));
            EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), kTolerance);
        }
    }
}

TEST(EasingTest, SpringOvershootsThenSettlesOnOne) {
    // The peak is where tan(4 pi t) = -6 / (4 pi): t = (pi - atan(3 / (2 pi))) / (4 pi) = 0.214552,
    // f = (1 + e^-1.28731 * 0.902486) / (1 - e^-6) = 1.252181.
    constexpr int kSteps = 2000;
    // Starting from 0 is enough because the curve rises above it. The strict comparison below
    // keeps the earliest of equal samples.
    float peak = 0.0f;
    float peakT = 0.0f;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        const float value = Easing::Evaluate(Ease::Spring, t);
        if (value > peak) {
            peak = value;
            peakT = t;
        }
    }
    // The samples lie 0.0005 apart, so the highest one can be expected within one step of the true
    // peak. The curve is flat there, so the height lost by sampling beside the peak is far smaller
    // than the 1e-4 allowed on the next line.
    EXPECT_NEAR(peakT, 0.214552f, 1.0f / kSteps);
    EXPECT_NEAR(peak, 1.252181f, 1e-4f);

    // After t = 0.9 the wobble is at most (e^-5.4 + e^-6) / (1 - e^-6) = 0.0070127 away from 1.
    for (int i = 900; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        SCOPED_TRACE(Describe(Ease::Spring, t));
        // Subtracting 1 from the spring formula leaves (e^-6 - e^(-6t) cos(4 pi t)) / (1 - e^-6).
        // With the cosine at most 1 in size, the bound shrinks as t grows, so its value at 0.9
        // holds for the whole range; kTolerance only covers rounding.
        EXPECT_LE(std::fabs(Easing::Evaluate(Ease::Spring, t) - 1.0f), 0.0070127f + kTolerance);
    }
}

TEST(EasingTest, PunchHeadsTowardsTheEndAndFadesBackToTheStart) {
    constexpr int kSteps = 1000;
    // Both ends are skipped because the curve is exactly 0 there and the strict test for a
    // positive value would fail at t = 0.
    for (int i = 1; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        SCOPED_TRACE(Describe(Ease::Punch, t));
        const float value = Easing::Evaluate(Ease::Punch, t);
        // The amplitude envelope is (1 - t)^2.
        EXPECT_LE(std::fabs(value), (1.0f - t) * (1.0f - t) + kTolerance);
        // The first swing, up to sin(6 pi t)'s first zero at t = 1/6, goes towards the end value.
        if (t < 1.0f / 6.0f - 0.001f) {
            // The condition stops 0.001 short of 1/6, because rounding could give the value at the
            // zero crossing either sign. The last time tested is 0.165, where the sine is still
            // about 0.03.
            EXPECT_GT(value, 0.0f);
        }
    }
    // Just before the end it is already within (0.01)^2 of the start, and exactly there at the end.
    EXPECT_LE(std::fabs(Easing::Evaluate(Ease::Punch, 0.99f)), 1e-4f);
    EXPECT_EQ(Easing::Evaluate(Ease::Punch, 1.0f), 0.0f);
}

} // namespace
} // namespace platform
