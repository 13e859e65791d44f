// Tests for what tweens move: single axes, local and world space, rotations the shorter way, turns,
// paths, punches and shakes.
#include "platform/core/Rotation.h"
#include "platform/engine/Engine.h"
#include "platform/motion/Tween.h"
#include "support/ExpectNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

using platform::Axis;
using platform::Engine;
using platform::GameObject;
using platform::LoopType;
using platform::Rotation;
using platform::Space;
using platform::Transform;
using platform::Tween;
using testing_support::ExpectNear;
using testing_support::Turned;

namespace {

// Positions here go up to about 33, where neighbouring floats are roughly 4e-6 apart, and times
// are summed over many frames, so the tolerance leaves room for both kinds of rounding.
constexpr float kTolerance = 1e-4f;
// Degrees between a rotation and the one it should be.
constexpr float kAngleTolerance = 0.01f;

// Gives each test its own engine, since googletest constructs a new fixture object per test. A
// test places objects, starts tweens and then advances time itself through RunFor or engine.Frame,
// so no result depends on the real clock.
class TweenMotionTest : public ::testing::Test {
protected:
    Engine engine;

    // Adds to the engine's active scene and hands back a reference, which must not be used after
    // the engine is gone. Tests reuse names such as Parent and Turner within one scene, so they
    // keep the reference and do not look objects up by name.
    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return engine.ActiveScene().CreateObject(name, parent);
    }
    // Time advances in whole frames, so the length is rounded to the nearest multiple of the step.
    // Rounding matters: 0.05f is slightly more than 0.05, so 0.5 / 0.05f comes to 9.9999998, and
    // truncating would run 9 frames instead of 10.
    void RunFor(double seconds, float step = 0.05f) {
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i) {
            engine.Frame(step);
        }
    }
};

std::string Describe(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Each case samples a tween at its middle and end and compares all three components, so a tween
// that also wrote an axis it should leave alone fails. The parent's offset makes world and local
// values differ, which exposes a tween working in the wrong space.
TEST_F(TweenMotionTest, SingleAxisTweensMoveOnlyTheirAxes) {
    enum class Read { World, Local, Scale };
    // The factories give no duration or ease, so the expected numbers also pin the defaults: 1 s
    // at an even pace. MoveX goes from 11 to 15 and must be at 13 after 0.5 s.
    struct Case {
        std::string name;
        std::function<Tween(GameObject&)> make;
        Read read;
        glm::vec3 half; // at 0.5 of 1 s
        glm::vec3 end;
    };
    // The object stands at local (1, 2, 3) under a parent at (10, 20, 30): world (11, 22, 33).
    const std::vector<Case> cases = {
        {.name = "MoveX",
         .make = [](GameObject& o) { return Tween::MoveX(o, 15.0f); },
         .read = Read::World,
         .half = {13, 22, 33},
         .end = {15, 22, 33}},
        {.name = "MoveY",
         .make = [](GameObject& o) { return Tween::MoveY(o, 26.0f); },
         .read = Read::World,
         .half = {11, 24, 33},
         .end = {11, 26, 33}},
        {.name = "MoveZ",
         .make = [](GameObject& o) { return Tween::MoveZ(o, 29.0f); },
         .read = Read::World,
         .half = {11, 22, 31},
         .end = {11, 22, 29}},
        {.name = "LocalMoveX",
         .make = [](GameObject& o) { return Tween::LocalMoveX(o, 5.0f); },
         .read = Read::Local,
         .half = {3, 2, 3},
         .end = {5, 2, 3}},
        {.name = "LocalMoveY",
         .make = [](GameObject& o) { return Tween::LocalMoveY(o, -2.0f); },
         .read = Read::Local,
         .half = {1, 0, 3},
         .end = {1, -2, 3}},
        {.name = "LocalMoveZ",
         .make = [](GameObject& o) { return Tween::LocalMoveZ(o, 7.0f); },
         .read = Read::Local,
         .half = {1, 2, 5},
         .end = {1, 2, 7}},
        {.name = "MoveTo only xz",
         .make =
             [](GameObject& o) {
                 // The target differs from the start on y as well, so keeping y at 22 shows that
                 // the restriction works. On the other axes halfway is 11 / 2 = 5.5 and 33 / 2 =
                 // 16.5.
                 return Tween::MoveTo(o, {0, 0, 0}).Only(Axis::XZ);
             },
         .read = Read::World,
         .half = {5.5f, 22, 16.5f},
         .end = {0, 22, 0}},
        {.name = "ScaleTo only y",
         .make =
             [](GameObject& o) {
                 return Tween::ScaleTo(o, {3, 3, 3}).Only(Axis::Y);
             },
         .read = Read::Scale,
         .half = {1, 2, 1},
         .end = {1, 3, 1}},
    };
    for (const Case& c : cases) {
        GameObject& parent = Make("Parent");
        parent.GetTransform().SetPosition({10, 20, 30});
        GameObject& object = Make(c.name, &parent.GetTransform());
        object.GetTransform().SetLocalPosition({1, 2, 3});
        // Reads in the space or property the case is about. It captures by reference, so calling
        // it again after more frames gives the current value.
        auto read = [&] {
            const Transform& t = object.GetTransform();
            return c.read == Read::World   ? t.Position()
                   : c.read == Read::Local ? t.LocalPosition()
                                           : t.LocalScale();
        };
        // The returned handle is dropped at once; the checks that follow need the tween to keep
        // running without it.
        c.make(object);
        RunFor(0.5);
        ExpectNear(read(), c.half, kTolerance, c.name + " halfway");
        RunFor(0.5);
        ExpectNear(read(), c.end, kTolerance, c.name + " at the end");
    }
}

// Both tweens write the same position, so each has to leave the other's component alone. If one
// wrote back a whole vector remembered from its start, the other axis would fall back and the
// halfway point (3, 4, 3) would be missed.
TEST_F(TweenMotionTest, TwoSingleAxisTweensOnOneObjectBothMove) {
    GameObject& object = Make("Hand");
    object.GetTransform().SetPosition({1, 2, 3});
    Tween::MoveX(object, 5.0f, 1.0f);
    Tween::MoveY(object, 6.0f, 1.0f);
    RunFor(0.5);
    ExpectNear(object.GetTransform().Position(), {3, 4, 3}, kTolerance, "both halfway");
    // An axis neither tween moves is free for other code.
    object.GetTransform().SetPosition(object.GetTransform().Position() + glm::vec3(0, 0, 4));
    RunFor(0.5);
    ExpectNear(object.GetTransform().Position(), {5, 6, 7}, kTolerance, "both at their ends, z kept");
}

// Runs the same kind of tween in both spaces under one parent, then moves the parent midway. A
// local tween must keep its local values and be carried along, while a world tween must keep its
// world values whatever that does to the local ones.
TEST_F(TweenMotionTest, LocalAndWorldTweensUnderAMovedRotatedParent) {
    // The parent faces +x: its forward (0, 0, 1) points along world +x and its right along world -z.
    GameObject& parent = Make("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    GameObject& local = Make("Local", &parent.GetTransform());
    GameObject& world = Make("World", &parent.GetTransform());
    GameObject& localTurn = Make("LocalTurn", &parent.GetTransform());
    GameObject& worldTurn = Make("WorldTurn", &parent.GetTransform());
    Tween::LocalMoveTo(local, {0, 0, 2}, 1.0f);
    Tween::MoveTo(world, {10, 0, 4}, 1.0f);
    Tween::LocalRotateTo(localTurn, {0, 45, 0}, 1.0f);
    Tween::RotateTo(worldTurn, {0, 180, 0}, 1.0f);
    // All four children start at the parent's origin with its rotation, so in world terms they
    // begin at (10, 0, 0) turned by 90 degrees. The world turn therefore covers 90 degrees to
    // reach 180, and the local one covers 45.
    RunFor(0.5);
    ExpectNear(local.GetTransform().LocalPosition(), {0, 0, 1}, kTolerance, "local halfway");
    ExpectNear(local.GetTransform().Position(), {11, 0, 0}, kTolerance, "local forward is world +x");
    ExpectNear(world.GetTransform().Position(), {10, 0, 2}, kTolerance, "world halfway");
    ExpectNear(world.GetTransform().LocalPosition(), {-2, 0, 0}, kTolerance, "world +z is the parent's left");
    // Moving the parent does not bend either tween's own space.
    parent.GetTransform().SetPosition({20, 0, 0});
    RunFor(0.5);
    ExpectNear(local.GetTransform().LocalPosition(), {0, 0, 2}, kTolerance, "local end");
    ExpectNear(local.GetTransform().Position(), {22, 0, 0}, kTolerance, "local end follows the parent");
    // The parent now stands at x = 20, so reaching this point takes a local position of (-4, 0,
    // -10). The tween has to convert with the parent's current transform, not the one from when it
    // was started.
    ExpectNear(world.GetTransform().Position(), {10, 0, 4}, kTolerance, "world end stays put in the world");
    EXPECT_TRUE(Turned(localTurn.GetTransform().LocalRotation(), {0, 45, 0}, kAngleTolerance))
        << "local rotation";
    EXPECT_TRUE(Turned(localTurn.GetTransform().Rotation(), {0, 135, 0}, kAngleTolerance))
        << "local rotation seen from the world";
    EXPECT_TRUE(Turned(worldTurn.GetTransform().Rotation(), {0, 180, 0}, kAngleTolerance))
        << "world rotation";
    EXPECT_TRUE(Turned(worldTurn.GetTransform().LocalRotation(), {0, 90, 0}, kAngleTolerance))
        << "world rotation seen locally";
}

// Angles are reduced to the nearer direction before they are interpolated. From 350 to 10 the
// short way passes 0 halfway, while counting straight down would pass 350 - 170 = 180; the final
// pose is the same for both, so the samples on the way decide.
TEST_F(TweenMotionTest, RotationsTakeTheShorterWayOnEachAxis) {
    struct Case {
        glm::vec3 start;
        glm::vec3 target;
        glm::vec3 quarter; // at 0.25 of 1 s
        glm::vec3 half;
    };
    const std::vector<Case> cases = {
        // +20 through 0, not -340 through 180
        {.start = {0, 350, 0}, .target = {0, 10, 0}, .quarter = {0, 355, 0}, .half = {0, 0, 0}},
        {.start = {0, 10, 0}, .target = {0, 350, 0}, .quarter = {0, 5, 0}, .half = {0, 0, 0}},       // -20
        {.start = {0, 0, 0}, .target = {0, 270, 0}, .quarter = {0, 337.5f, 0}, .half = {0, 315, 0}}, // -90
        {.start = {350, 0, 0}, .target = {10, 0, 0}, .quarter = {355, 0, 0}, .half = {0, 0, 0}},     // pitch
        {.start = {0, 0, 340}, .target = {0, 0, 20}, .quarter = {0, 0, 350}, .half = {0, 0, 0}},     // roll
    };
    for (const Case& c : cases) {
        GameObject& object = Make("Turner");
        object.GetTransform().SetEulerAngles(c.start);
        Tween::RotateTo(object, c.target, 1.0f);
        const std::string what = "from " + Describe(c.start) + " to " + Describe(c.target);
        RunFor(0.25);
        // The comparison is between rotations, not angle triples, and a rotation holds no
        // difference between 355 and -5 degrees. How the angles are written in the table therefore
        // does not matter.
        EXPECT_TRUE(Turned(object.GetTransform().Rotation(), c.quarter, kAngleTolerance))
            << what + " at a quarter";
        RunFor(0.25);
        EXPECT_TRUE(Turned(object.GetTransform().Rotation(), c.half, kAngleTolerance)) << what + " halfway";
        RunFor(0.5);
        EXPECT_TRUE(Turned(object.GetTransform().Rotation(), c.target, kAngleTolerance))
            << what + " at the end";
    }
}

// Shows that a restricted rotation is interpolated angle by angle. With y alone, 20 goes to 80 and
// is 50 halfway, while pitch 10 and roll 30 stay; with x and z, 10 to 50 gives 30 and 30 to 0
// gives 15.
TEST_F(TweenMotionTest, OnlyOnARotationKeepsTheOtherAnglesAtTheirStart) {
    struct Case {
        Axis axes;
        glm::vec3 half;
        glm::vec3 end;
    };
    // From (10, 20, 30) towards (50, 80, 0).
    for (const Case& c : {Case{.axes = Axis::Y, .half = {10, 50, 30}, .end = {10, 80, 30}},
                          Case{.axes = Axis::XZ, .half = {30, 20, 15}, .end = {50, 20, 0}}}) {
        GameObject& object = Make("Clutch");
        object.GetTransform().SetLocalEulerAngles({10, 20, 30});
        // The restriction is chained on before the first frame runs, so no frame moves the
        // excluded angles.
        Tween::LocalRotateTo(object, {50, 80, 0}, 1.0f).Only(c.axes);
        RunFor(0.5);
        EXPECT_TRUE(Turned(object.GetTransform().LocalRotation(), c.half, kAngleTolerance)) << "halfway";
        RunFor(0.5);
        EXPECT_TRUE(Turned(object.GetTransform().LocalRotation(), c.end, kAngleTolerance)) << "at the end";
    }
}

// A whole turn ends in the pose it began in, so the end alone could not tell it from no movement
// at all. The forward vector is sampled on the way to show the direction and the number of turns.
TEST_F(TweenMotionTest, RotateByTurnsWholeTurnsAndEndsWhereItBegan) {
    struct Sample {
        double time;
        glm::vec3 forward;
    };
    struct Case {
        glm::vec3 turns;
        std::vector<Sample> samples; // over 1 s
    };
    // Half the usual step, so that the samples at 0.125 and 0.625 s fall on whole frames, 5 and
    // 25. At 0.05 s they would lie between two frames.
    constexpr float kStep = 0.025f;
    const std::vector<Case> cases = {
        {.turns = {0, 1, 0}, .samples = {{0.25, {1, 0, 0}}, {0.5, {0, 0, -1}}, {0.75, {-1, 0, 0}}}},
        {.turns = {0, -1, 0}, .samples = {{0.25, {-1, 0, 0}}, {0.5, {0, 0, -1}}}},
        {.turns = {0, 2, 0}, .samples = {{0.125, {1, 0, 0}}, {0.5, {0, 0, 1}}, {0.625, {1, 0, 0}}}},
        {.turns = {1, 0, 0}, .samples = {{0.25, {0, -1, 0}}, {0.5, {0, 0, -1}}}}, // pitch 90 looks down
    };
    for (const Case& c : cases) {
        GameObject& object = Make("Spool");
        int completions = 0;
        // The callback holds a reference to a counter that lives for one pass of the loop, so the
        // tween has to finish within that pass. Running to the full second below ensures it.
        Tween::RotateBy(object, c.turns, 1.0f).OnComplete([&] { ++completions; });
        double now = 0.0;
        const std::string what = "turns " + Describe(c.turns);
        for (const Sample& s : c.samples) {
            // Runs just the time since the previous sample, so the samples of a case must be
            // listed in ascending order.
            RunFor(s.time - now, kStep);
            now = s.time;
            ExpectNear(object.GetTransform().Forward(), s.forward, kTolerance,
                       what + " at " + std::to_string(s.time));
        }
        // Stops one frame before the end to show that completion is not reported early. In the
        // first case 1 - 0.75 - 0.025 leaves 9 frames, 39 in total, and the fortieth must report
        // it exactly once.
        RunFor(1.0 - now - kStep, kStep);
        EXPECT_EQ(completions, 0) << what;
        RunFor(kStep, kStep);
        EXPECT_EQ(completions, 1) << what;
        const glm::quat q = object.GetTransform().Rotation();
        // A quaternion and its negative describe the same rotation, and a full turn may arrive at
        // w = -1, so the sign is ignored.
        EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-6f) << what << " ends at the identity it started from";
        EXPECT_NEAR(glm::length(glm::vec3(q.x, q.y, q.z)), 0.0f, 1e-6f) << what;
    }
}

TEST_F(TweenMotionTest, RotateByTurnsAboutItsOwnAxesOrTheWorlds) {
    struct Case {
        Space space;
        glm::vec3 forward;
        glm::vec3 up;
    };
    // Pitched down 90 degrees: forward (0, -1, 0), up (0, 0, 1). A quarter turn about y: its own y is the
    // world's z, the world's y is its forward.
    for (const Case& c : {Case{.space = Space::Self, .forward = {1, 0, 0}, .up = {0, 0, 1}},
                          Case{.space = Space::World, .forward = {0, -1, 0}, .up = {1, 0, 0}}}) {
        GameObject& object = Make("Spool");
        object.GetTransform().SetEulerAngles({90, 0, 0});
        // About its own y, forward swings to (1, 0, 0) and up stays; about the world's y, up
        // swings there and forward stays. Checking both vectors covers the one that must move and
        // the one that must not.
        Tween::RotateBy(object, {0, 0.25f, 0}, 1.0f, c.space);
        RunFor(1.0);
        const std::string what = c.space == Space::Self ? "own axes" : "world axes";
        ExpectNear(object.GetTransform().Forward(), c.forward, kTolerance, what + " forward");
        ExpectNear(object.GetTransform().Up(), c.up, kTolerance, what + " up");
    }
}

TEST_F(TweenMotionTest, RotateByLoopsEndlesslyAtItsSpeed) {
    GameObject& spool = Make("Spool");
    // Speed takes the place of a duration: 360 degrees at 1000 per second last 0.36 s. Loop is
    // given no count, so the tween must still be active after two full turns, and the handle is
    // kept to ask for that.
    Tween tween = Tween::RotateBy(spool, {0, 1, 0}).Speed(1000.0f).Loop(LoopType::Restart);
    // 0.36 s a turn: at 0.8 s it is 0.08 s (80 degrees) into its third turn.
    RunFor(0.8, 0.02f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(Turned(spool.GetTransform().Rotation(), {0, 80, 0}, kAngleTolerance))
        << "80 degrees into the third turn";
}

// Pace follows distance, not the number of points. The path is 3 long and takes 1.5 s, so the
// object covers 2 units per second and passes the middle point at 0.5 s; equal time per segment
// would get it there at 0.75 s.
TEST_F(TweenMotionTest, APathIsWalkedAtAnEvenPaceThroughEveryPoint) {
    GameObject& object = Make("Hand");
    int completions = 0;
    // Segments 1 and 2 long: a third of the time reaches the middle point.
    Tween::MovePath(object, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 1.5f).OnComplete([&] { ++completions; });
    RunFor(0.25);
    ExpectNear(object.GetTransform().Position(), {0.5f, 0, 0}, 2e-3f, "a sixth of the way");
    RunFor(0.25);
    ExpectNear(object.GetTransform().Position(), {1, 0, 0}, 2e-3f, "a third of the way");
    RunFor(0.5);
    ExpectNear(object.GetTransform().Position(), {2, 0, 0}, 2e-3f, "two thirds of the way");
    RunFor(0.5);
    // Points on the way are allowed 2e-3, but the end is compared exactly, so the tween must
    // finish on the last point itself.
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenMotionTest, APathThroughACornerPassesEveryPoint) {
    GameObject& object = Make("Hand");
    const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 1, 2}};
    Tween::MovePath(object, points, 1.0f);
    // Holds the closest approach to each point so far. It starts far above any distance on this
    // path, so the first frame replaces it.
    std::vector<float> nearest(points.size(), 1e9f);
    for (int frame = 0; frame < 500; ++frame) {
        engine.Frame(0.002f);
        for (std::size_t i = 0; i < points.size(); ++i) {
            nearest[i] = std::min(nearest[i], glm::distance(object.GetTransform().Position(), points[i]));
        }
    }
    // A step is about 7 / 500 long; every point lies within half a step of some frame.
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Half a step is about 0.007, which fits under the 0.01 limit. Point 0 is left out because
        // the object starts there, and the first measurement comes after a full step of about
        // 0.014 has already taken it away.
        EXPECT_LT(nearest[i], 0.01f) << "point " << i;
    }
    EXPECT_EQ(object.GetTransform().Position(), points.back());
}

// The object's own position becomes the start of the curve instead of a jump to the first point.
// From -2 to 2 is 4 units in 1 s, so it is at -1 after a quarter and reaches the first listed
// point, 0, halfway.
TEST_F(TweenMotionTest, APathStartsWhereTheObjectStands) {
    struct Case {
        std::string name;
        bool local = false;
    };
    for (const Case& c : {Case{.name = "world"}, Case{.name = "local", .local = true}}) {
        GameObject& parent = Make("Parent");
        // The offset separates the two spaces: the object at world x = -2 has local x = -12, so a
        // path starting from the wrong one would be 10 units off.
        parent.GetTransform().SetPosition({10, 0, 0});
        GameObject& object = Make(c.name, &parent.GetTransform());
        // At -2 on x, off the path: the curve runs -2, 0, 2 and is walked evenly.
        const glm::vec3 startHere(-2, 0, 0);
        const std::vector<glm::vec3> points = {{0, 0, 0}, {2, 0, 0}};
        if (c.local) {
            object.GetTransform().SetLocalPosition(startHere);
            Tween::LocalMovePath(object, points, 1.0f);
        } else {
            object.GetTransform().SetPosition(startHere);
            Tween::MovePath(object, points, 1.0f);
        }
        auto read = [&] {
            return c.local ? object.GetTransform().LocalPosition() : object.GetTransform().Position();
        };
        RunFor(0.25);
        ExpectNear(read(), {-1, 0, 0}, 2e-3f, c.name + " a quarter");
        RunFor(0.25);
        ExpectNear(read(), {0, 0, 0}, 2e-3f, c.name + " halfway");
        RunFor(0.5);
        ExpectNear(read(), {2, 0, 0}, kTolerance, c.name + " end");
    }
}

TEST_F(TweenMotionTest, APunchSwingsAndEndsAtTheStart) {
    enum class Read { Position, Euler, Scale };
    struct Case {
        std::string name;
        std::function<Tween(GameObject&)> make;
        Read read;
        // Punch(t) = sin(6 pi t) (1 - t)^2: -0.5625 at 0.25, 0 at 0.5, 0.0625 at 0.75.
        glm::vec3 quarter;
        glm::vec3 threeQuarters;
    };
    // Amounts are offsets from the start, not targets. For scale, 1 + 1.2 * -0.5625 = 0.325 and 1
    // + 1.2 * 0.0625 = 1.075; for position, 2 - 0.5625 = 1.4375; for rotation, 40 * -0.5625 =
    // -22.5 degrees.
    const std::vector<Case> cases = {
        {.name = "scale",
         .make =
             [](GameObject& o) {
                 return Tween::PunchScale(o, {1.2f, 1.2f, 1.2f});
             },
         .read = Read::Scale,
         .quarter = {0.325f, 0.325f, 0.325f},
         .threeQuarters = {1.075f, 1.075f, 1.075f}},
        {.name = "position",
         .make =
             [](GameObject& o) {
                 return Tween::PunchPosition(o, {0, 1, 0});
             },
         .read = Read::Position,
         .quarter = {1, 1.4375f, 3},
         .threeQuarters = {1, 2.0625f, 3}},
        {.name = "rotation",
         .make =
             [](GameObject& o) {
                 return Tween::PunchRotation(o, {0, 40, 0});
             },
         .read = Read::Euler,
         .quarter = {0, -22.5f, 0},
         .threeQuarters = {0, 2.5f, 0}},
    };
    for (const Case& c : cases) {
        GameObject& object = Make(c.name);
        object.GetTransform().SetLocalPosition({1, 2, 3});
        const glm::vec3 startPosition(1, 2, 3);
        // Rotations go through Turned because the expected -22.5 degrees may read back as 337.5;
        // scale and position can be compared component by component.
        auto check = [&](glm::vec3 expected, const std::string& when) {
            const Transform& t = object.GetTransform();
            if (c.read == Read::Euler) {
                EXPECT_TRUE(Turned(t.LocalRotation(), expected, kAngleTolerance)) << c.name + " " + when;
            } else {
                ExpectNear(c.read == Read::Scale ? t.LocalScale() : t.LocalPosition(), expected, kTolerance,
                           c.name + " " + when);
            }
        };
        const glm::vec3 start = c.read == Read::Scale   ? glm::vec3(1)
                                : c.read == Read::Euler ? glm::vec3(0)
                                                        : startPosition;
        c.make(object);
        RunFor(0.25);
        check(c.quarter, "at a quarter");
        RunFor(0.5);
        check(c.threeQuarters, "at three quarters");
        RunFor(0.25);
        check(start, "at the end");
        if (c.read == Read::Euler) {
            // An exact comparison on top of the tolerant one. Repeated punches would let an object
            // drift if each left a small remainder, so the last frame has to restore the start
            // value itself.
            EXPECT_EQ(object.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)) << "exactly the start";
        } else {
            EXPECT_EQ(c.read == Read::Scale ? object.GetTransform().LocalScale()
                                            : object.GetTransform().LocalPosition(),
                      start)
                << "exactly the start";
        }
    }
}

// The motion in between is not predicted, only bounded: each axis must stay inside an amount that
// shrinks linearly to zero, must visibly move if its amount is above zero and must hold still if
// it is zero.
TEST_F(TweenMotionTest, AShakeStaysWithinItsDyingAmountAndEndsAtTheStart) {
    enum class Read { Position, Euler, Scale };
    struct Case {
        std::string name;
        std::function<Tween(GameObject&, glm::vec3)> make;
        Read read;
        glm::vec3 amount;
        float slack; // for reading the value back
    };
    const std::vector<Case> cases = {
        {.name = "position",
         .make = [](GameObject& o, glm::vec3 a) { return Tween::ShakePosition(o, a); },
         .read = Read::Position,
         .amount = {0.005f, 0, 0.005f},
         .slack = 1e-6f},
        {.name = "rotation",
         .make = [](GameObject& o, glm::vec3 a) { return Tween::ShakeRotation(o, a); },
         .read = Read::Euler,
         .amount = {5, 10, 0},
         .slack = 1e-3f},
        {.name = "scale",
         .make = [](GameObject& o, glm::vec3 a) { return Tween::ShakeScale(o, a); },
         .read = Read::Scale,
         .amount = {0.2f, 0.1f, 0.3f},
         .slack = 1e-6f},
    };
    for (const Case& c : cases) {
        GameObject& object = Make(c.name);
        object.GetTransform().SetLocalPosition({1, 2, 3});
        object.GetTransform().SetLocalEulerAngles({20, 30, 0});
        object.GetTransform().SetLocalScale({2, 2, 2});
        // The start is read back from the transform before the tween exists, not taken from the
        // literals, so rounding in the setters or in the angle conversion does not count as
        // shaking.
        const glm::vec3 startPosition = object.GetTransform().LocalPosition();
        const glm::quat startRotation = object.GetTransform().LocalRotation();
        const glm::vec3 startEuler = Rotation::ToEuler(startRotation);
        const glm::vec3 startScale = object.GetTransform().LocalScale();
        // Angles are compared through DeltaAngle and not by subtraction, because an angle read
        // back can differ from the start by a full turn while the pose is nearly the same.
        auto offset = [&] {
            const Transform& t = object.GetTransform();
            if (c.read == Read::Euler) {
                const glm::vec3 e = Rotation::ToEuler(t.LocalRotation());
                return glm::vec3(Rotation::DeltaAngle(startEuler.x, e.x),
                                 Rotation::DeltaAngle(startEuler.y, e.y),
                                 Rotation::DeltaAngle(startEuler.z, e.z));
            }
            return c.read == Read::Scale ? t.LocalScale() - startScale : t.LocalPosition() - startPosition;
        };
        c.make(object, c.amount);
        glm::vec3 largest(0.0f);
        // Covers 19 of the 20 frames in the second the shake lasts; the last one is run separately
        // below, where the values must be back at the start.
        for (int frame = 1; frame < 20; ++frame) {
            engine.Frame(0.05f);
            const float fade = 1.0f - 0.05f * static_cast<float>(frame);
            const glm::vec3 o = offset();
            for (int i = 0; i < 3; ++i) {
                // The limit is taken at the time the frame has reached. After frame 5 the fade is
                // 0.75, so a yaw amount of 10 degrees allows at most 7.5 plus the slack.
                EXPECT_LE(std::abs(o[i]), c.amount[i] * fade + c.slack)
                    << c.name << " axis " << i << " frame " << frame;
                largest[i] = std::max(largest[i], std::abs(o[i]));
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (c.amount[i] > 0.0f) {
                // Guards against a shake that passes the upper limit by hardly moving. For the yaw
                // amount of 10 degrees, some frame must be more than 2 degrees off.
                EXPECT_GT(largest[i], c.amount[i] * 0.2f) << c.name << " shakes axis " << i;
            } else {
                EXPECT_LE(largest[i], c.slack) << c.name << " keeps axis " << i;
            }
        }
        engine.Frame(0.05f);
        // All three properties are checked in every case, so a position shake that disturbed
        // rotation or scale would fail too.
        EXPECT_EQ(object.GetTransform().LocalPosition(), startPosition) << c.name;
        const glm::quat endRotation = object.GetTransform().LocalRotation();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(endRotation[i], startRotation[i], 1e-6f) << c.name; // up to normalising
        }
        EXPECT_EQ(object.GetTransform().LocalScale(), startScale) << c.name;
    }
}

} // namespace
