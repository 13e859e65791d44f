#include "app/autoplay/ProgressMark.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using app::ProgressMark;

TEST(ProgressMarkTest, MarksAreEqualOnlyWithTheSameLabelAndTheSameNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        ProgressMark a, b;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"the same", {"cut", {3, 0.25}}, {"cut", {3, 0.25}}, true},
        {"a number moved", {"cut", {3, 0.25}}, {"cut", {3, 0.26}}, false},
        {"a number moved in its last bit", {"hand", {0.1}}, {"hand", {std::nextafter(0.1, 1.0)}}, false},
        {"another label", {"pressed"}, {"released"}, false},
        {"one number more", {"cut", {3}}, {"cut", {3, 0}}, false},
        {"the order of the numbers", {"cut", {1, 2}}, {"cut", {2, 1}}, false},
        // A value that stays NaN has not moved; a frozen stage must still stall.
        {"NaN stays NaN", {"cloth", {nan}}, {"cloth", {nan}}, true},
        {"a sign of zero", {"cloth", {0.0}}, {"cloth", {-0.0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    }
}

TEST(ProgressMarkTest, NumbersPastTheCapacityAreRefusedNotDropped) {
    ProgressMark mark("full");
    for (std::size_t i = 0; i < ProgressMark::kCapacity; ++i) {
        mark.Add(static_cast<double>(i));
    }
    EXPECT_EQ(mark.Size(), ProgressMark::kCapacity);
    EXPECT_EQ(mark[ProgressMark::kCapacity - 1], static_cast<double>(ProgressMark::kCapacity - 1));
    EXPECT_THROW(mark.Add(99.0), std::length_error);
}

} // namespace
