// Tests for the path curve: it passes every point, is smooth, and is walked at an even pace.
#include "platform/physics/PathCurve.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

using platform::PathCurve;
using testing_support::ExpectNear;

namespace {

// Checks a curve built from a list of points by sampling it at fractions of its length and
// comparing the samples with figures worked out by hand. The straight-line tests have exact
// answers at known fractions. The bent-path tests take many even samples through Walk and judge
// the gaps, the nearest approach to a point and the angles between neighbours. Each test builds
// its own curve, so the tests can run in any order.
constexpr float kTolerance = 1e-4f;

// Points at `count` + 1 even fractions from 0 to 1.
std::vector<glm::vec3> Walk(const PathCurve& curve, int count) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= count; ++i) {
        // Both operands are cast so that the division is not a whole-number one. The last pass
        // gives count / count = 1 exactly, so the walk ends on the curve's end. The count must be
        // above zero, or the only sample would be at 0 / 0.
        points.push_back(curve.PointAt(static_cast<float>(i) / static_cast<float>(count)));
    }
    return points;
}

// A path that first turns 90 degrees in the ground plane and then climbs, with segments of unequal
// length (2, 2, about 2.24 and about 3.74), so that an even pace can't come from even spacing of
// the points.
const std::vector<glm::vec3> kCorner = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 1, 2}, {-1, 3, 5}};

TEST(PathCurveTest, OnePointIsConstant) {
    const PathCurve curve({{1, 2, 3}});
    EXPECT_EQ(curve.Length(), 0.0f);
    for (float f : {0.0f, 0.3f, 1.0f, 2.0f}) {
        EXPECT_EQ(curve.PointAt(f), glm::vec3(1, 2, 3)) << f;
    }
}

TEST(PathCurveTest, TwoPointsAreAStraightLine) {
    const PathCurve curve({{1, 0, 0}, {1, 3, 4}});
    // The points differ by (0, 3, 4), so the length is the root of 9 + 16, which is 5. Fraction
    // 0.2 is then 1 along the line, at (1, 0.6, 0.8).
    EXPECT_NEAR(curve.Length(), 5.0f, kTolerance);
    struct Case {
        float fraction;
        glm::vec3 point;
    };
    const std::vector<Case> cases = {{.fraction = 0.0f, .point = {1, 0, 0}},
                                     {.fraction = 0.2f, .point = {1, 0.6f, 0.8f}},
                                     {.fraction = 0.5f, .point = {1, 1.5f, 2}},
                                     {.fraction = 0.9f, .point = {1, 2.7f, 3.6f}},
                                     {.fraction = 1.0f, .point = {1, 3, 4}},
                                     // Outside 0..1 the ends hold.
                                     {.fraction = -0.5f, .point = {1, 0, 0}},
                                     {.fraction = 1.5f, .point = {1, 3, 4}}};
    for (const Case& c : cases) {
        ExpectNear(curve.PointAt(c.fraction), c.point, kTolerance, "at " + std::to_string(c.fraction));
    }
}

TEST(PathCurveTest, RepeatedPointsCountOnce) {
    const PathCurve curve({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
    // The repeats sit at both ends, and each pair collapses to one point, so no segment of zero
    // length is left.
    EXPECT_EQ(curve.Points().size(), 2u);
    EXPECT_NEAR(curve.Length(), 2.0f, kTolerance);
    ExpectNear(curve.PointAt(0.5f), {1, 0, 0}, kTolerance, "halfway");
}

TEST(PathCurveTest, UnevenSegmentsOnALineAreWalkedEvenly) {
    // Segments 1 and 2 long: a third of the length reaches the middle point.
    const PathCurve curve({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(curve.Length(), 3.0f, 1e-3f);
    ExpectNear(curve.PointAt(1.0f / 6.0f), {0.5f, 0, 0}, 2e-3f, "a sixth");
    ExpectNear(curve.PointAt(1.0f / 3.0f), {1, 0, 0}, 2e-3f, "a third");
    ExpectNear(curve.PointAt(2.0f / 3.0f), {2, 0, 0}, 2e-3f, "two thirds");
    // It never runs past a point and back.
    const std::vector<glm::vec3> walk = Walk(curve, 600);
    for (std::size_t i = 1; i < walk.size(); ++i) {
        // Equal neighbours are allowed, a step back is not. Each step should be about 3 / 600 =
        // 0.005.
        EXPECT_GE(walk[i].x, walk[i - 1].x) << i;
        EXPECT_NEAR(walk[i].y, 0.0f, kTolerance) << i;
    }
}

TEST(PathCurveTest, PassesThroughEveryPointAndEndsOnTheLast) {
    const PathCurve curve(kCorner);
    EXPECT_EQ(curve.PointAt(0.0f), kCorner.front());
    EXPECT_EQ(curve.PointAt(1.0f), kCorner.back());
    const std::vector<glm::vec3> walk = Walk(curve, 4000);
    for (std::size_t k = 0; k < kCorner.size(); ++k) {
        float nearest = 1e9f;
        for (const glm::vec3& p : walk) {
            nearest = std::min(nearest, glm::distance(p, kCorner[k]));
        }
        // Samples lie about 12 / 4000 apart.
        EXPECT_LT(nearest, 2e-3f) << "point " << k;
    }
}

TEST(PathCurveTest, EqualFractionsCoverEqualDistances) {
    const PathCurve curve(kCorner);
    const int count = 200;
    const std::vector<glm::vec3> walk = Walk(curve, count);
    double walked = 0.0;
    float shortest = 1e9f;
    float longest = 0.0f;
    for (std::size_t i = 1; i < walk.size(); ++i) {
        const float step = glm::distance(walk[i], walk[i - 1]);
        walked += step;
        shortest = std::min(shortest, step);
        longest = std::max(longest, step);
    }
    const float expected = curve.Length() / count;
    // Bounding both the shortest and the longest step bounds every step between them.
    EXPECT_NEAR(shortest, expected, expected * 0.01f);
    EXPECT_NEAR(longest, expected, expected * 0.01f);
    EXPECT_NEAR(walked, curve.Length(), curve.Length() * 1e-3);
    // A curve through the points is never shorter than the straight lines between them.
    float polyline = 0.0f;
    for (std::size_t k = 1; k < kCorner.size(); ++k) {
        polyline += glm::distance(kCorner[k], kCorner[k - 1]);
    }
    EXPECT_GE(curve.Length(), polyline);
}

TEST(PathCurveTest, TurnsSmoothlyAtThePoints) {
    // A polyline would turn 90 degrees at once at each corner; the curve spreads the turn out.
    const PathCurve curve({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}});
    const std::vector<glm::vec3> walk = Walk(curve, 1000);
    float sharpest = 0.0f;
    for (std::size_t i = 2; i < walk.size(); ++i) {
        const glm::vec3 a = glm::normalize(walk[i - 1] - walk[i - 2]);
        const glm::vec3 b = glm::normalize(walk[i] - walk[i - 1]);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        // std::max would then keep the old value and the sample would drop out unnoticed, hence
        // the clamp.
        sharpest = std::max(sharpest, glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f))));
    }
    EXPECT_LT(sharpest, 5.0f);
}

} // namespace
