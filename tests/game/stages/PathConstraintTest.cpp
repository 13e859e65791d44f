// The path hold the scissors and the measuring hand share: the nearest-point search, the positions it
// answers below 0, and the hold of an object and its body on the path.
#include "game/stages/PathConstraint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"
#include "support/ExpectNear.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using testing_support::Near;
using testing_support::Turned;

namespace {

// A straight open line of 8 units along x from the origin (so x = 8 p), a looping square of side 10 at
// z 30, and the held object with a body, away from both.
class PathConstraintTest : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::PathComponent& line = AddPath("Line", {0.0f, 0.0f, 0.0f}, {{0, 0, 0}, {8, 0, 0}});
    platform::PathComponent& loop =
        AddPath("Loop", {0.0f, 0.0f, 30.0f}, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    platform::GameObject& held = engine.ActiveScene().CreateObject("Held");
    platform::Rigidbody& body = held.AddComponent<platform::Rigidbody>();

    platform::PathComponent& AddPath(const std::string& name, glm::vec3 position,
                                     std::vector<glm::vec3> waypoints, bool loops = false) {
        platform::GameObject& object = engine.ActiveScene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        auto& path = object.AddComponent<platform::PathComponent>();
        path.waypoints = std::move(waypoints);
        path.loop = loops;
        return path;
    }
    platform::Transform& Held() { return held.GetTransform(); }
    glm::vec3 OnLoop(float p) { return loop.GetTransform().TransformPoint(loop.LocalPositionAt(p)); }
};

// -- Nearest path parameter ------------------------------------------------------------------------------

TEST_F(PathConstraintTest, TheNearestPointSearchTakesCoarseThenFineStepsAndTheFirstOfEqualsWins) {
    struct Case {
        const char* what;
        float x;
        float expected;
        int precision1 = 4;
        int precision2 = 5;
    };
    // Four coarse steps try x 0, 2, 4, 6; five fine steps of 0.05 from 0 to 0.45 try x 0, 0.4 .. 3.6. The
    // designer's precision (100 and 200) searches in fine steps of 0.00005. Past the end the best coarse
    // point is 0.75, and its fine pass (from 0.5 while below 1, in steps of 0.0625) ends at 0.9375.
    const std::vector<Case> cases{
        {.what = "coarse only: 2.6 is nearest to 2", .x = 2.6f, .expected = 0.25f, .precision2 = 1},
        {.what = "fine: 2.4 on the fine step 0.30", .x = 2.4f, .expected = 0.30f},
        {.what = "fine: 2.8 on the fine step 0.35", .x = 2.8f, .expected = 0.35f},
        {.what = "3 is as far from 2 as from 4: the earlier", .x = 3.0f, .expected = 0.25f, .precision2 = 1},
        {.what = "designer's: 2.96", .x = 2.96f, .expected = 0.37f, .precision1 = 100, .precision2 = 200},
        {.what = "designer's: 5.3", .x = 5.3f, .expected = 0.6625f, .precision1 = 100, .precision2 = 200},
        {.what = "before the start: the start, not below it", .x = -2.0f, .expected = 0.0f},
        {.what = "past the end: a fine step short of 1", .x = 9.0f, .expected = 0.9375f, .precision2 = 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(PathConstraint::Nearest(line, {c.x, 0.0f, 0.5f}, c.precision1, c.precision2), c.expected,
                    1e-4f);
    }
}

TEST_F(PathConstraintTest, ASearchEvaluatesThePathPrecision1PlusTwicePrecision2Times) {
    struct Case {
        int precision1;
        int precision2;
        float x;
        int evaluations;
    };
    // In the middle, at the start and at the end of the line: every coarse candidate once and the two
    // coarse steps around the best in fine steps, never one more. Precisions below one count as one.
    const std::vector<Case> cases{
        {.precision1 = 100, .precision2 = 200, .x = 3.3f, .evaluations = 500},
        {.precision1 = 100, .precision2 = 200, .x = 0.0f, .evaluations = 500},
        {.precision1 = 100, .precision2 = 200, .x = 8.0f, .evaluations = 500},
        {.precision1 = 7, .precision2 = 3, .x = 5.1f, .evaluations = 13},
        {.precision1 = 1, .precision2 = 1, .x = 2.0f, .evaluations = 3},
        {.precision1 = 0, .precision2 = -2, .x = 2.0f, .evaluations = 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.precision1) + "/" + std::to_string(c.precision2) + " at x " +
                     std::to_string(c.x));
        const std::uint64_t before = PathConstraint::Evaluations();
        PathConstraint::Nearest(line, {c.x, 0.0f, 1.0f}, c.precision1, c.precision2);
        EXPECT_EQ(PathConstraint::Evaluations() - before, static_cast<std::uint64_t>(c.evaluations));
    }
}

TEST_F(PathConstraintTest, BelowZeroALoopWrapsRoundAndAnOpenPathHoldsItsStart) {
    EXPECT_TRUE(Near(PathConstraint::PositionAt(line, -0.25f), glm::vec3(0.0f)));
    EXPECT_TRUE(Near(PathConstraint::PositionAt(line, 0.5f), glm::vec3(4.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(PathConstraint::PositionAt(line, 1.0f), glm::vec3(8.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(PathConstraint::PositionAt(loop, 0.25f), OnLoop(0.25f)));
    EXPECT_TRUE(Near(PathConstraint::PositionAt(loop, -0.003f), OnLoop(0.997f)));
}

TEST_F(PathConstraintTest, NearTheSeamOfALoopTheSearchWalksBackBelowZeroAndTheHoldStaysThere) {
    const glm::vec3 nearTheSeam = OnLoop(0.997f);
    // Coarse p 0 (0.003 of the way round) beats 0.99 (0.007); the fine pass walks back over the seam and
    // answers a parameter below 0, within one fine step (0.01 / 200) of -0.003.
    const float p = PathConstraint::Nearest(loop, nearTheSeam, 100, 200);
    EXPECT_LT(p, 0.0f);
    EXPECT_NEAR(p, -0.003f, 0.01f / 200.0f);
    // The hold puts the object on that point of the loop, not at its start.
    Held().SetPosition(nearTheSeam);
    PathConstraint::Hold(loop, Held(), nullptr, {});
    EXPECT_TRUE(Near(Held().Position(), nearTheSeam, 1e-3f));
}

// -- Hold ------------------------------------------------------------------------------------------------

TEST_F(PathConstraintTest, TheHoldPutsTheObjectOnTheNearestPointWithOrWithoutABody) {
    struct Case {
        const char* what;
        glm::vec3 from;
        glm::vec3 expected;
        // Of a body that came in at (1, 1, 1).
        glm::vec3 velocity{1, 0, 0};
        bool body = true;
    };
    const std::vector<Case> cases{
        {.what = "above and beside the line", .from = {3, 2, 1}, .expected = {3, 0, 0}},
        {.what = "no body", .from = {5, -1, 1}, .expected = {5, 0, 0}, .velocity = {1, 1, 1}, .body = false},
        {.what = "before the start", .from = {-3, 0, 0}, .expected = {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Held().SetPosition(c.from);
        body.velocity = glm::vec3(1.0f);
        PathConstraint::Hold(line, Held(), c.body ? &body : nullptr, {});
        EXPECT_TRUE(Near(Held().Position(), c.expected, 1e-3f));
        EXPECT_TRUE(Near(body.velocity, c.velocity));
    }
}

TEST_F(PathConstraintTest, TheBodyKeepsOnlyItsVelocityAlongThePathAndTheMotorPushesAlongIt) {
    struct Case {
        const char* what;
        glm::vec3 velocity;
        glm::vec3 force{0.0f};
        bool motor = true;
        int motorForce = 10;
        float lineYaw = 0.0f;
        float lineScale = 1.0f;
    };
    // The body comes in at (3, 4, -5). A line turned a quarter about y runs along -z. A scaled line still
    // answers a unit direction, so neither the velocity nor the push grows with its scale.
    const std::vector<Case> cases{
        {.what = "without the motor", .velocity = {3, 0, 0}, .motor = false},
        {.what = "without the motor, a force set", .velocity = {3, 0, 0}, .motor = false, .motorForce = 7},
        {.what = "with the motor", .velocity = {3, 0, 0}, .force = {10, 0, 0}},
        {.what = "with a motor of 7", .velocity = {3, 0, 0}, .force = {7, 0, 0}, .motorForce = 7},
        {.what = "on a line scaled by 2", .velocity = {3, 0, 0}, .force = {10, 0, 0}, .lineScale = 2.0f},
        {.what = "on a line turned by 90", .velocity = {0, 0, -5}, .force = {0, 0, -10}, .lineYaw = 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::PathComponent& path =
            AddPath(std::string("Line ") + c.what, glm::vec3(0.0f), {{0, 0, 0}, {8, 0, 0}});
        path.GetTransform().SetEulerAngles({0.0f, c.lineYaw, 0.0f});
        path.GetTransform().SetLocalScale(glm::vec3(c.lineScale));
        platform::GameObject& object = engine.ActiveScene().CreateObject(std::string("Held ") + c.what);
        auto& fresh = object.AddComponent<platform::Rigidbody>();
        object.GetTransform().SetPosition(path.GetTransform().TransformPoint({2.0f, 0.0f, 0.0f}));
        fresh.velocity = {3.0f, 4.0f, -5.0f};
        PathConstraint::Hold(path, object.GetTransform(), &fresh,
                             {.motor = c.motor, .motorForce = c.motorForce});
        EXPECT_TRUE(Near(fresh.velocity, c.velocity, 1e-4f));
        EXPECT_TRUE(Near(fresh.PendingForce(), c.force, 1e-4f));
    }
}

TEST_F(PathConstraintTest, FollowingThePathOrientationTakesThePathsRotationUnlessThePathDisablesIt) {
    struct Case {
        const char* what;
        bool follow = true;
        bool disabled = false;
        float lineYaw = 0.0f;
        glm::vec3 expected;
    };
    // Travelling along +x with world up is a quarter turn about y from facing +z; the held object starts
    // turned by 30.
    const std::vector<Case> cases{
        {.what = "followed", .expected = {0.0f, 90.0f, 0.0f}},
        {.what = "followed on a line turned by 45", .lineYaw = 45.0f, .expected = {0.0f, 135.0f, 0.0f}},
        {.what = "not followed", .follow = false, .expected = {0.0f, 30.0f, 0.0f}},
        {.what = "disabled by the path", .disabled = true, .expected = {0.0f, 30.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        line.disableOrientation = c.disabled;
        line.GetTransform().SetEulerAngles({0.0f, c.lineYaw, 0.0f});
        Held().SetPosition({2.0f, 1.0f, 0.0f});
        Held().SetEulerAngles({0.0f, 30.0f, 0.0f});
        PathConstraint::Hold(line, Held(), &body, {.followPathOrientation = c.follow});
        EXPECT_TRUE(Turned(Held().Rotation(), c.expected));
    }
}

} // namespace
