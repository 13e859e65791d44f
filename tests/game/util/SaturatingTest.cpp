// Tests of Saturating: sums stop at the ends of int, and everything in between is the plain sum.
#include "game/util/Saturating.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingTest, SumsStopAtTheEndsOfInt) {
    struct Case {
        int value;
        int step;
        int sum;
    };
    // The third and fourth rows fix the boundary: kMax - 300 + 300 lands exactly on kMax, while
    // kMax - 299 + 300 would be one past it and still gives kMax. The last row adds both ends,
    // -2147483648 + 2147483647 = -1, so an operand at a limit does not itself force a clamp.
    const Case cases[] = {
        {.value = 7, .step = 300, .sum = 307},           {.value = -5, .step = 3, .sum = -2},
        {.value = kMax - 300, .step = 300, .sum = kMax}, {.value = kMax - 299, .step = 300, .sum = kMax},
        {.value = kMax, .step = 1, .sum = kMax},         {.value = kMax, .step = -1, .sum = kMax - 1},
        {.value = kMin + 10, .step = -10, .sum = kMin},  {.value = kMin, .step = -1, .sum = kMin},
        {.value = kMin, .step = kMax, .sum = -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saturating::Add(c.value, c.step), c.sum) << c.value << " + " << c.step;
    }
    EXPECT_EQ(Saturating::Increment(kMax), kMax);
    EXPECT_EQ(Saturating::Increment(41), 42);
}

TEST(SaturatingTest, AFloatCountTruncatesWithinInt) {
    EXPECT_EQ(Saturating::Truncate(299.9f), 299);
    EXPECT_EQ(Saturating::Truncate(-2.5f), -2);
    // 2147483647 has no exact float and rounds up to 2147483648, which int cannot hold, so the
    // result has to be clamped.
    EXPECT_EQ(Saturating::Truncate(static_cast<float>(kMax)), kMax) << "the float nearest INT_MAX is 2^31";
    EXPECT_EQ(Saturating::Truncate(static_cast<float>(kMin)), kMin);
    EXPECT_EQ(Saturating::Truncate(1e20f), kMax);
}

} // namespace
