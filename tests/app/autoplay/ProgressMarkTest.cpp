/*
 * Pins down when two progress marks count as equal and what happens when a mark is filled past its
 * capacity. A mark is a label with a short run of numbers, given in braces or added one at a time.
 * Equality is what tells a stage that stands still from one that moves, so it is tested down to
 * the last bit.
 */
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
        bool equal = false;
    };
    // Numbers are compared without tolerance. The NaN and zero rows expect the opposite of what ==
    // on doubles gives: NaN matches NaN, while 0.0 and -0.0 differ.
    const std::vector<Case> cases = {
        {.name = "the same", .a = {"cut", {3, 0.25}}, .b = {"cut", {3, 0.25}}, .equal = true},
        {.name = "a number moved", .a = {"cut", {3, 0.25}}, .b = {"cut", {3, 0.26}}},
        {.name = "a number moved in its last bit",
         .a = {"hand", {0.1}},
         .b = {"hand", {std::nextafter(0.1, 1.0)}}},
        {.name = "another label", .a = {"pressed"}, .b = {"released"}},
        {.name = "one number more", .a = {"cut", {3}}, .b = {"cut", {3, 0}}},
        {.name = "the order of the numbers", .a = {"cut", {1, 2}}, .b = {"cut", {2, 1}}},
        // A value that stays NaN has not moved; a frozen stage must still stall.
        {.name = "NaN stays NaN", .a = {"cloth", {nan}}, .b = {"cloth", {nan}}, .equal = true},
        {.name = "a sign of zero", .a = {"cloth", {0.0}}, .b = {"cloth", {-0.0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        // Asked the other way round as well, to catch an equality that depends on the order of its
        // operands.
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
    }
}

TEST(ProgressMarkTest, NumbersPastTheCapacityAreRefusedNotDropped) {
    ProgressMark mark("full");
    // Fills the mark exactly to its limit with 0, 1, 2 and so on, so the last slot must hold
    // kCapacity - 1.
    for (std::size_t i = 0; i < ProgressMark::kCapacity; ++i) {
        mark.Add(static_cast<double>(i));
    }
    EXPECT_EQ(mark.Size(), ProgressMark::kCapacity);
    EXPECT_EQ(mark[ProgressMark::kCapacity - 1], static_cast<double>(ProgressMark::kCapacity - 1));
    // If the extra number were dropped silently, it could change without the marks ever differing.
    EXPECT_THROW(mark.Add(99.0), std::length_error);
}

} // namespace
