/*
 * Checks the random generator through its static calls: sequences repeat after the same seed,
 * results stay inside the bounds of their range, and points in a disc are spread by area. Each
 * test seeds the generator before drawing, so its statistical checks see the same draws on every
 * run.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using platform::Random;

namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            // The float and the integer overload take turns, so both have to follow from the seed.
            values.push_back(Random::Range(0.0f, 100.0f));
            values.push_back(static_cast<float>(Random::Range(0, 1000)));
        }
        return values;
    };
    Random::Seed(1234);
    const auto first = draw();
    Random::Seed(1234);
    EXPECT_EQ(draw(), first);
    Random::Seed(4321);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsMaximumAndReachesEveryOtherValue) {
    Random::Seed(7);
    std::set<int> seen;
    // Only the seven values -3 to 3 are possible, so 2000 draws leave practically no chance of
    // missing one.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range, 4294967295, does not fit in an int, so a plain max - min would
    // overflow.
    const int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    Random::Seed(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
    EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f) << "a closed range of one value returns it";
}

TEST(RandomTest, PointsInsideTheUnitCircleFillItEvenly) {
    Random::Seed(3);
    int inInnerHalf = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
        if (p.x * p.x + p.y * p.y <= 0.25f) {
            ++inInnerHalf;
        }
    }
    // The disc of radius 0.5 holds a quarter of the area.
    EXPECT_NEAR(static_cast<double>(inInnerHalf) / n, 0.25, 0.02);
}

} // namespace
