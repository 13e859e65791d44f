// Tests of PathComponent: exact points on straight paths, the curve passing each waypoint at its
// parameter, wrapping on loops and holding the ends on open paths, the presampled table against the
// curve, rotations along the direction of travel, world placement through the object's transform, and
// the designer's fields read from scene files.
#include "platform/physics/PathComponent.h"
#include "platform/core/Rotation.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/ExpectNear.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::PathComponent;
using platform::Rotation;
using testing_support::ExpectNear;

namespace {

// The corners of a 2 m square, walked along +x, then +z, then -x (and on a loop -z back to the start).
const std::vector<glm::vec3> kSquare = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
// An arch, symmetric about its middle point.
const std::vector<glm::vec3> kArch = {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}};
// Uneven spacing and turns in every axis.
const std::vector<glm::vec3> kCorner = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 1, 2}, {-1, 3, 5}};

// Gives a test an engine of its own and two ways to get a path. MakePath puts one on a new object
// and sets its fields directly; Load sends text through the scene file reader, as a designer's
// data would go. Most tests then walk a table of cases and ask the path for points, directions or
// rotations at a parameter p, with the case's name in the failure text. The later tests place a
// path under a parent transform, compare it with its snapshots, and change fields or transforms
// between queries to see that kept results are not served stale.
class PathComponentTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so objects and registered scenes do not carry
    // over from one test to the next.
    Engine engine;

    // Runs once before the suite's first test. The registration takes no engine, so it need not be
    // repeated for the engine each test builds.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    // The scene owns the component and the caller gets a reference to it. Each call creates
    // another object, so a test can hold several paths side by side. The waypoints come by value,
    // which lets shared constants such as kSquare be passed without being changed. sampleCount
    // keeps its default unless the caller sets it afterwards.
    PathComponent& MakePath(std::vector<glm::vec3> waypoints, bool loop = false, bool presampled = false) {
        PathComponent& path = engine.ActiveScene().CreateObject("Path").AddComponent<PathComponent>();
        path.waypoints = std::move(waypoints);
        path.loop = loop;
        path.presampled = presampled;
        return path;
    }

    // Registers the parsed file as a scene builder and then loads that scene by name, so the
    // registration has to come first. Afterwards the objects are found through
    // engine.ActiveScene(). The builder captures the file by copy because it is stored beyond the
    // line that creates it. Errors in the text are not caught here and reach the test.
    void Load(const std::string& text) {
        const auto file = platform::SceneFile::Parse("fixture.json", text);
        engine.GetSceneManager().Register("fixture", [file](platform::Scene& scene) { file.Build(scene); });
        engine.GetSceneManager().Load("fixture");
    }
};

TEST_F(PathComponentTest, StraightOpenPathsGiveExactPointsAndHoldTheirEnds) {
    struct Case {
        std::string name;
        std::vector<glm::vec3> waypoints;
        float p;
        glm::vec3 expected;
        float tolerance;
    };
    const std::vector<glm::vec3> two = {{0, 0, 0}, {4, 0, 0}};
    // Evenly spaced points on a line: the spline is the line itself, walked at an even pace.
    const std::vector<glm::vec3> three = {{0, 1, 0}, {0, 1, 3}, {0, 1, 6}};
    // Segments 1 and 3 long: the pace follows distance, not the waypoint count.
    const std::vector<glm::vec3> uneven = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}};
    // The uneven path is 4 long, so p = 0.25 is 1 along it, right on the middle waypoint, and p =
    // 0.5 is at x = 2. A pace by waypoint count would put the middle waypoint at p = 0.5 instead.
    // The parameters -0.5 and 1.5 must give the same points as 0 and 1.
    const std::vector<Case> cases = {
        {.name = "two", .waypoints = two, .p = 0.0f, .expected = {0, 0, 0}, .tolerance = 1e-5f},
        {.name = "two", .waypoints = two, .p = 0.25f, .expected = {1, 0, 0}, .tolerance = 1e-4f},
        {.name = "two", .waypoints = two, .p = 0.5f, .expected = {2, 0, 0}, .tolerance = 1e-4f},
        {.name = "two", .waypoints = two, .p = 1.0f, .expected = {4, 0, 0}, .tolerance = 1e-5f},
        {.name = "two before the start",
         .waypoints = two,
         .p = -0.5f,
         .expected = {0, 0, 0},
         .tolerance = 1e-5f},
        {.name = "two past the end", .waypoints = two, .p = 1.5f, .expected = {4, 0, 0}, .tolerance = 1e-5f},
        {.name = "three", .waypoints = three, .p = 0.0f, .expected = {0, 1, 0}, .tolerance = 1e-5f},
        {.name = "three", .waypoints = three, .p = 0.25f, .expected = {0, 1, 1.5f}, .tolerance = 1e-4f},
        {.name = "three", .waypoints = three, .p = 0.5f, .expected = {0, 1, 3}, .tolerance = 1e-4f},
        {.name = "three", .waypoints = three, .p = 1.0f, .expected = {0, 1, 6}, .tolerance = 1e-5f},
        {.name = "uneven", .waypoints = uneven, .p = 0.25f, .expected = {1, 0, 0}, .tolerance = 3e-3f},
        {.name = "uneven", .waypoints = uneven, .p = 0.5f, .expected = {2, 0, 0}, .tolerance = 3e-3f},
        {.name = "uneven", .waypoints = uneven, .p = 1.0f, .expected = {4, 0, 0}, .tolerance = 1e-5f},
    };
    // These paths are straight, so reading linearly between samples adds no error of its own, and
    // the table has to meet the same tolerances as the curve.
    for (bool presampled : {false, true}) {
        for (const Case& c : cases) {
            const PathComponent& path = MakePath(c.waypoints, false, presampled);
            ExpectNear(path.LocalPositionAt(c.p), c.expected, c.tolerance,
                       c.name + " at " + std::to_string(c.p) + (presampled ? " (presampled)" : ""));
        }
    }
}

// Goes round in a circle: the parameter from WaypointParameter is fed back to LocalPositionAt,
// which must return the waypoint. That alone would accept a wrong pace as long as both methods
// shared it, so parameters known by symmetry are compared as well.
TEST_F(PathComponentTest, TheCurvePassesEveryWaypointAtItsParameter) {
    struct Case {
        std::string name;
        std::vector<glm::vec3> waypoints;
        bool loop = false;
        // By symmetry where it is known; empty where only the passing can be checked.
        std::vector<float> parameters = {};
    };
    // Five waypoints, the last equal to the first. On a loop the fifth must report parameter 0,
    // not 1, and the other four must keep the quarters they have without the repeat.
    std::vector<glm::vec3> closedSquare = kSquare;
    closedSquare.push_back(kSquare.front());
    // The square loop has four equal sides, hence steps of 0.25; the arch's two halves mirror each
    // other, hence 0.5 for its top. In the repeated waypoint case the first segment has no length
    // and takes up no parameter, so waypoints 0 and 1 both sit at 0.
    const std::vector<Case> cases = {
        {.name = "arch", .waypoints = kArch, .parameters = {0.0f, 0.5f, 1.0f}},
        {.name = "square loop", .waypoints = kSquare, .loop = true, .parameters = {0.0f, 0.25f, 0.5f, 0.75f}},
        // A loop drawn back onto its start closes there; the repeat is the start.
        {.name = "square loop drawn closed",
         .waypoints = closedSquare,
         .loop = true,
         .parameters = {0.0f, 0.25f, 0.5f, 0.75f, 0.0f}},
        {.name = "repeated waypoint",
         .waypoints = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}},
         .parameters = {0.0f, 0.0f, 1.0f}},
        {.name = "corner", .waypoints = kCorner},
    };
    for (const Case& c : cases) {
        const PathComponent& path = MakePath(c.waypoints, c.loop);
        // Below the smallest parameter, so that waypoint 0 at p = 0 passes the strict comparison
        // too.
        float previous = -1.0f;
        for (std::size_t i = 0; i < c.waypoints.size(); ++i) {
            const std::string what = c.name + " waypoint " + std::to_string(i);
            const float p = path.WaypointParameter(static_cast<int>(i));
            ExpectNear(path.LocalPositionAt(p), c.waypoints[i], 1e-4f, what);
            if (!c.parameters.empty()) {
                EXPECT_NEAR(p, c.parameters[i], 1e-4f) << what;
            } else {
                // The order check is strict and therefore only for paths without repeats: a
                // repeated waypoint shares its parameter, and the closed square drops back to 0 at
                // its end.
                EXPECT_GT(p, previous) << what;
                previous = p;
            }
        }
    }
    // The ends of an open path are compared exactly, not within a tolerance: index 0 gives 0 and
    // the last index, 4 of five waypoints, gives 1.
    const PathComponent& corner = MakePath(kCorner);
    EXPECT_EQ(corner.WaypointParameter(0), 0.0f);
    EXPECT_EQ(corner.WaypointParameter(4), 1.0f);
}

TEST_F(PathComponentTest, ALoopWrapsItsParameterAndAnOpenPathHoldsItsEnds) {
    struct Case {
        float p;
        glm::vec3 onLoop;
        glm::vec3 onOpenPath;
    };
    // On the loop whole rounds drop out: 1.25 becomes 0.25, the corner (2, 0, 0); 2.5 becomes 0.5,
    // the corner (2, 0, 2); -0.25 becomes 0.75, the corner (0, 0, 2). The open path stays at its
    // last waypoint from 1 upwards and at its first below 0.
    const std::vector<Case> cases = {
        {.p = 1.0f, .onLoop = {0, 0, 0}, .onOpenPath = {0, 0, 2}},
        {.p = 1.25f, .onLoop = {2, 0, 0}, .onOpenPath = {0, 0, 2}},
        {.p = 2.5f, .onLoop = {2, 0, 2}, .onOpenPath = {0, 0, 2}},
        {.p = 2.0f, .onLoop = {0, 0, 0}, .onOpenPath = {0, 0, 2}},
        {.p = -0.25f, .onLoop = {0, 0, 2}, .onOpenPath = {0, 0, 0}},
        {.p = -0.75f, .onLoop = {2, 0, 0}, .onOpenPath = {0, 0, 0}},
        {.p = -1.0f, .onLoop = {0, 0, 0}, .onOpenPath = {0, 0, 0}},
    };
    // The tight tolerance also holds for the table because the loop's quarter points fall on
    // samples: with the default of 100 samples, p = 0.25 is sample 25. A count not divisible by 4
    // would cut these corners and miss by more.
    for (bool presampled : {false, true}) {
        const PathComponent& loop = MakePath(kSquare, true, presampled);
        const PathComponent& open = MakePath(kSquare, false, presampled);
        for (const Case& c : cases) {
            const std::string what = "at " + std::to_string(c.p) + (presampled ? " (presampled)" : "");
            ExpectNear(loop.LocalPositionAt(c.p), c.onLoop, 1e-4f, "loop " + what);
            ExpectNear(open.LocalPositionAt(c.p), c.onOpenPath, 1e-4f, "open " + what);
        }
        // The loop closes smoothly: just before the end it is about to arrive at the start.
        EXPECT_LT(glm::distance(loop.LocalPositionAt(0.999f), kSquare.front()), 0.01f);
        // WrapParameter shows the rule behind the points above: a loop keeps the part after the
        // whole rounds, an open path clamps to the range from 0 to 1 and gives the bounds exactly.
        EXPECT_NEAR(loop.WrapParameter(1.25f), 0.25f, 1e-6f);
        EXPECT_EQ(open.WrapParameter(1.25f), 1.0f);
        EXPECT_EQ(open.WrapParameter(-0.5f), 0.0f);
    }
}

TEST_F(PathComponentTest, PresampledPointsAgreeWithTheCurveWithinTheSampleSpacing) {
    struct Case {
        std::string name;
        std::vector<glm::vec3> waypoints;
        bool loop = false;
        int sampleCount;
    };
    const std::vector<Case> cases = {
        {.name = "corner", .waypoints = kCorner, .sampleCount = 100},
        {.name = "corner coarse", .waypoints = kCorner, .sampleCount = 12},
        {.name = "square loop", .waypoints = kSquare, .loop = true, .sampleCount = 100},
        {.name = "arch", .waypoints = kArch, .sampleCount = 20},
    };
    for (const Case& c : cases) {
        const PathComponent& computed = MakePath(c.waypoints, c.loop, false);
        PathComponent& sampled = MakePath(c.waypoints, c.loop, true);
        sampled.sampleCount = c.sampleCount;
        // A loop of N samples has N gaps, since the last sample joins back to the first; an open
        // path has a sample on both ends and so N - 1 gaps. The coarse corner, with 12 samples,
        // has 11.
        const float spacing =
            computed.Length() / static_cast<float>(c.loop ? c.sampleCount : c.sampleCount - 1);
        float worst = 0.0f;
        // At 1001 probes there are about ten to each gap of a 100-sample table, so the widest cut
        // between two samples is not stepped over.
        for (int i = 0; i <= 1000; ++i) {
            const float p = static_cast<float>(i) / 1000.0f;
            worst = std::max(worst, glm::distance(sampled.LocalPositionAt(p), computed.LocalPositionAt(p)));
        }
        // The bound follows from the even pace. At a fraction t of a gap, neither the curve point
        // nor the table point is further than t spacings from the sample before, and likewise from
        // the sample after with 1 - t. Through the nearer sample, the two are at most one spacing
        // apart.
        EXPECT_LT(worst, spacing) << c.name;
        // It is a table, though, not the curve: between samples it cuts the corners.
        EXPECT_GT(worst, 0.0f) << c.name;
    }
}

// The two-sample rows show the table replacing the curve: at p = 0.5 it gives (1, 0, 0), halfway
// between the ends, and misses the arch's top. With three samples p = 0.25 is halfway from (0, 0,
// 0) to (1, 0, 1), hence (0.5, 0, 0.5). A count of 1 cannot span a path and must answer as 2 does.
TEST_F(PathComponentTest, ACoarseTableIsReadLinearlyBetweenItsSamples) {
    struct Case {
        int sampleCount;
        float p;
        glm::vec3 expected;
    };
    // The arch's samples: 2 are its ends; 3 add its top (1, 0, 1) at p = 0.5.
    const std::vector<Case> cases = {
        {.sampleCount = 2, .p = 0.5f, .expected = {1, 0, 0}},
        {.sampleCount = 2, .p = 0.25f, .expected = {0.5f, 0, 0}},
        {.sampleCount = 3, .p = 0.5f, .expected = {1, 0, 1}},
        {.sampleCount = 3, .p = 0.25f, .expected = {0.5f, 0, 0.5f}},
        {.sampleCount = 3, .p = 0.75f, .expected = {1.5f, 0, 0.5f}},
        {.sampleCount = 1, .p = 0.5f, .expected = {1, 0, 0}},
    };
    for (const Case& c : cases) {
        PathComponent& path = MakePath(kArch, false, true);
        path.sampleCount = c.sampleCount;
        ExpectNear(path.LocalPositionAt(c.p), c.expected, 1e-4f,
                   std::to_string(c.sampleCount) + " samples at " + std::to_string(c.p));
    }
}

// The fields are plain members, assigned without telling the path, so each query has to notice the
// change by itself. The query before each change matters: it lets the path build whatever it
// keeps, which the next query must not reuse.
TEST_F(PathComponentTest, ChangedFieldsAreFollowedAtOnce) {
    PathComponent& path = MakePath({{0, 0, 0}, {4, 0, 0}}, false, true);
    // With two samples, p = 0.5 is just the middle of the two ends, so the expected points can be
    // read off the waypoints.
    path.sampleCount = 2;
    ExpectNear(path.LocalPositionAt(0.5f), {2, 0, 0}, 1e-4f, "first line");

    path.waypoints = {{0, 0, 0}, {0, 0, 8}};
    ExpectNear(path.LocalPositionAt(0.5f), {0, 0, 4}, 1e-4f, "after moving the waypoints");

    path.waypoints = kArch;
    ExpectNear(path.LocalPositionAt(0.5f), {1, 0, 0}, 1e-4f, "two samples of the arch");
    // Here the waypoints stay as they are and only the count changes, so a table renewed for new
    // waypoints alone would still give (1, 0, 0).
    path.sampleCount = 3;
    ExpectNear(path.LocalPositionAt(0.5f), {1, 0, 1}, 1e-4f, "after adding a sample");

    path.waypoints = kSquare;
    path.presampled = false;
    ExpectNear(path.LocalPositionAt(1.0f), {0, 0, 2}, 1e-4f, "open square");
    // Closing the loop turns p = 1 from the last waypoint into the first, as 1 now wraps to 0.
    path.loop = true;
    ExpectNear(path.LocalPositionAt(1.0f), {0, 0, 0}, 1e-4f, "after closing the loop");
}

// Checks two rotations at each point. Both must turn kForward onto the direction of travel, but
// the local rotation must also keep its up on world up where the path is level.
TEST_F(PathComponentTest, RotationsFaceTheDirectionOfTravelWithWorldUpAsUp) {
    struct Case {
        std::string name;
        std::vector<glm::vec3> waypoints;
        bool loop = false;
        float p;
        glm::vec3 direction;
        // The local rotation's up; world up unless the path climbs straight up.
        bool upright = false;
    };
    // Each component of a unit vector at 45 degrees between two axes.
    const float h = std::sqrt(0.5f);
    // The climb of 3 along x and 4 along y is 5 long, giving (0.6, 0.8, 0). At loop corner 0 the
    // neighbours are (0, 0, 2) and (2, 0, 0), so travel runs along (2, 0, -2), or (h, 0, -h).
    // Without the loop the same corner has no neighbour before it and the path leaves along its
    // first side, +x.
    const std::vector<Case> cases = {
        {.name = "along +x",
         .waypoints = {{0, 0, 0}, {3, 0, 0}},
         .p = 0.5f,
         .direction = {1, 0, 0},
         .upright = true},
        {.name = "along -z",
         .waypoints = {{0, 0, 0}, {0, 0, -3}},
         .p = 0.2f,
         .direction = {0, 0, -1},
         .upright = true},
        {.name = "diagonal",
         .waypoints = {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}},
         .p = 0.7f,
         .direction = {h, 0, h},
         .upright = true},
        {.name = "climbing", .waypoints = {{0, 0, 0}, {3, 4, 0}}, .p = 0.5f, .direction = {0.6f, 0.8f, 0}},
        {.name = "straight up", .waypoints = {{0, 0, 0}, {0, 5, 0}}, .p = 0.5f, .direction = {0, 1, 0}},
        // Square corners: by symmetry the loop crosses each one along the diagonal of its neighbours.
        {.name = "square corner 1",
         .waypoints = kSquare,
         .loop = true,
         .p = 0.25f,
         .direction = {h, 0, h},
         .upright = true},
        {.name = "square corner 0",
         .waypoints = kSquare,
         .loop = true,
         .p = 0.0f,
         .direction = {h, 0, -h},
         .upright = true},
        {.name = "square corner 0 again",
         .waypoints = kSquare,
         .loop = true,
         .p = 1.0f,
         .direction = {h, 0, -h},
         .upright = true},
        {.name = "open square start",
         .waypoints = kSquare,
         .p = 0.0f,
         .direction = {1, 0, 0},
         .upright = true},
        {.name = "open square end",
         .waypoints = kSquare,
         .p = 1.0f,
         .direction = {-1, 0, 0},
         .upright = true},
    };
    for (bool presampled : {false, true}) {
        for (const Case& c : cases) {
            const std::string what = c.name + (presampled ? " (presampled)" : "");
            const PathComponent& path = MakePath(c.waypoints, c.loop, presampled);
            ExpectNear(path.LocalDirectionAt(c.p), c.direction, 1e-3f, what + ": direction");
            ExpectNear(path.ForwardRotationAt(c.p) * Rotation::kForward, c.direction, 1e-3f,
                       what + ": forward rotation");
            const glm::quat rotation = path.LocalRotationAt(c.p);
            ExpectNear(rotation * Rotation::kForward, c.direction, 2e-3f, what + ": rotation");
            if (c.upright) {
                ExpectNear(rotation * Rotation::kUp, Rotation::kUp, 2e-3f, what + ": up");
            } else {
                // On a climb up cannot stay on world up, so it is only required to be at right
                // angles to travel. How the rotation is turned about that direction is left open.
                EXPECT_NEAR(glm::dot(rotation * Rotation::kUp, c.direction), 0.0f, 2e-3f) << what << ": up";
            }
        }
    }
    // Heading 90 faces +x; the corner of the square at p = 0.25 heads 45 degrees.
    EXPECT_LT(
        Rotation::Angle(MakePath({{0, 0, 0}, {3, 0, 0}}).LocalRotationAt(0.5f), Rotation::Euler({0, 90, 0})),
        0.01f);
    EXPECT_LT(Rotation::Angle(MakePath(kSquare, true).LocalRotationAt(0.25f), Rotation::Euler({0, 45, 0})),
              0.1f);
}

// Without a length there is no direction to normalize. The answers must be a zero direction and no
// rotation, compared exactly, which would also fail on a NaN. Two equal waypoints count as one
// point.
TEST_F(PathComponentTest, PathsOfFewerThanTwoPointsStandStill) {
    struct Case {
        std::string name;
        std::vector<glm::vec3> waypoints = {};
        glm::vec3 position;
    };
    const std::vector<Case> cases = {
        {.name = "no waypoints", .position = {0, 0, 0}},
        {.name = "one waypoint", .waypoints = {{1, 2, 3}}, .position = {1, 2, 3}},
        {.name = "one waypoint twice", .waypoints = {{1, 2, 3}, {1, 2, 3}}, .position = {1, 2, 3}},
    };
    for (bool loop : {false, true}) {
        for (const Case& c : cases) {
            const PathComponent& path = MakePath(c.waypoints, loop);
            for (float p : {0.0f, 0.5f, 1.0f}) {
                const std::string what = c.name + " at " + std::to_string(p) + (loop ? " (loop)" : "");
                EXPECT_EQ(path.LocalPositionAt(p), c.position) << what;
                EXPECT_EQ(path.LocalDirectionAt(p), glm::vec3(0.0f)) << what;
                // glm's constructor takes w first, so this is the identity rotation.
                EXPECT_EQ(path.LocalRotationAt(p), glm::quat(1, 0, 0, 0)) << what;
                EXPECT_EQ(path.ForwardRotationAt(p), glm::quat(1, 0, 0, 0)) << what;
            }
            EXPECT_EQ(path.Length(), 0.0f) << c.name;
        }
    }
}

TEST_F(PathComponentTest, TheObjectsTransformCarriesThePathIntoTheWorld) {
    platform::Scene& scene = engine.ActiveScene();
    platform::GameObject& parent = scene.CreateObject("Table");
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    // The path's object is a child, so its world placement also depends on the parent's 5 up.
    platform::GameObject& object = scene.CreateObject("Line", parent);
    platform::Transform& transform = object.GetTransform();
    transform.SetLocalPosition({10, 0, 0});
    // Heading 90: local forward (+z) points along world +x, local right (+x) along world -z.
    transform.SetLocalEulerAngles({0, 90, 0});
    transform.SetLocalScale({2, 2, 2});
    PathComponent& path = object.AddComponent<PathComponent>();
    path.waypoints = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};

    struct Case {
        float p;
        glm::vec3 world;
    };
    // Worked for p = 0.5: the local point (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees
    // to (0, 0, -2), moved by the object to (10, 0, -2) and by its parent to (10, 5, -2).
    const std::vector<Case> cases = {{.p = 0.0f, .world = {10, 5, 0}},
                                     {.p = 0.5f, .world = {10, 5, -2}},
                                     {.p = 1.0f, .world = {10, 5, -4}}};
    for (const Case& c : cases) {
        ExpectNear(transform.TransformPoint(path.LocalPositionAt(c.p)), c.world, 1e-4f,
                   "at " + std::to_string(c.p));
    }
    // The direction of travel is local +x: world -z, twice as long through the scale.
    ExpectNear(transform.TransformVector(path.ForwardRotationAt(0.5f) * Rotation::kForward), {0, 0, -2},
               1e-4f, "world vector of travel");
    // Local heading 90 on top of the object's 90: the follower faces world -z.
    ExpectNear((transform.Rotation() * path.LocalRotationAt(0.5f)) * Rotation::kForward, {0, 0, -1}, 1e-4f,
               "world facing");
}

// A path on a moved, turned and scaled object under a moved and turned parent.
struct PlacedPath {
    // References to what the scene owns, so a PlacedPath is usable only as long as its objects
    // exist.
    platform::Transform& parent;
    platform::Transform& transform;
    PathComponent& path;
};

// Each call builds the same placement from the same numbers. The comparison of a used path with a
// fresh one needs this, since it expects equal results to the last bit.
PlacedPath PlacePath(platform::Scene& scene) {
    platform::Transform& parent = scene.CreateObject("Table").GetTransform();
    parent.SetPosition({0, 5, 3});
    parent.SetEulerAngles({0, -70, 0});
    platform::GameObject& object = scene.CreateObject("Line", &parent);
    object.GetTransform().SetLocalPosition({1, 0, -2});
    object.GetTransform().SetLocalEulerAngles({0, 30, 5});
    // The scale differs per axis and the object is turned, so scaling and turning in the wrong
    // order would give other points.
    object.GetTransform().SetLocalScale({2, 1, 0.5f});
    PathComponent& path = object.AddComponent<PathComponent>();
    path.waypoints = kCorner;
    return {parent, object.GetTransform(), path};
}

// Both ends, points between, one just short of the end, and one beyond either end, so that
// wrapping and holding are covered as well.
const std::vector<float> kProbes = {0.0f, 0.1f, 0.37f, 0.5f, 0.81f, 0.999f, 1.0f, 1.3f, -0.2f};

// Compares exactly, without a tolerance: a snapshot must give the same floats as the path, and for
// world points the same as the object's transform, in each combination of loop and presampled.
TEST_F(PathComponentTest, ASnapshotAnswersExactlyWhatThePathAnswers) {
    for (bool loop : {false, true}) {
        for (bool presampled : {false, true}) {
            const PlacedPath placed = PlacePath(engine.ActiveScene());
            placed.path.loop = loop;
            placed.path.presampled = presampled;
            // Taken after the flags are set, so that it holds the path in the state being
            // compared.
            const PathComponent::Snapshot snapshot = placed.path.Snap();
            for (float p : kProbes) {
                const std::string what = std::string(loop ? "loop" : "open") +
                                         (presampled ? ", presampled" : "") + " at " + std::to_string(p);
                EXPECT_EQ(snapshot.LocalPositionAt(p), placed.path.LocalPositionAt(p)) << what;
                EXPECT_EQ(snapshot.WorldPositionAt(p),
                          placed.transform.TransformPoint(placed.path.LocalPositionAt(p)))
                    << what;
            }
        }
    }
}

// Each change is made to two equal paths, one already read and one not. If something kept from
// before the change were still used, the first would differ from the second.
TEST_F(PathComponentTest, AfterAChangeThePathAndItsSnapshotsAnswerAsAPathBuiltAfresh) {
    struct Case {
        const char* what;
        // The const covers the references, not what they refer to, so a change can still write to
        // the path and the transforms.
        std::function<void(const PlacedPath&)> change;
    };
    // The changes differ in what could give them away. Moving a waypoint in place leaves the
    // vector's size and storage as they were, and moving or scaling the parent does not touch the
    // object's own local values.
    const std::vector<Case> cases{
        {.what = "a waypoint moved in place",
         .change = [](const PlacedPath& c) { c.path.waypoints[2].y += 0.75f; }},
        {.what = "a waypoint added",
         .change = [](const PlacedPath& c) { c.path.waypoints.emplace_back(-3, 3, 6); }},
        {.what = "a waypoint taken away", .change = [](const PlacedPath& c) { c.path.waypoints.pop_back(); }},
        {.what = "the loop closed", .change = [](const PlacedPath& c) { c.path.loop = true; }},
        {.what = "presampled", .change = [](const PlacedPath& c) { c.path.presampled = true; }},
        {.what = "presampled, then resampled",
         .change =
             [](const PlacedPath& c) {
                 // The path must be presampled and read before the count changes. The warm-up
                 // reads it while presampled is still off, so without the Snap in between there
                 // would be no earlier read with the table in use.
                 c.path.presampled = true;
                 (void)c.path.Snap();
                 c.path.sampleCount = 7;
             }},
        {.what = "the object moved",
         .change =
             [](const PlacedPath& c) {
                 c.transform.SetLocalPosition({-4, 1, 0});
             }},
        {.what = "the object turned",
         .change =
             [](const PlacedPath& c) {
                 // Turns relative to the current rotation, so the two paths agree afterwards only
                 // because they start out alike.
                 c.transform.Rotate({0, 90, 0});
             }},
        {.what = "the parent moved",
         .change =
             [](const PlacedPath& c) {
                 c.parent.SetPosition({3, -1, 8});
             }},
        {.what = "the parent scaled",
         .change =
             [](const PlacedPath& c) {
                 c.parent.SetLocalScale({1, 3, 1});
             }},
    };
    for (const Case& c : cases) {
        const PlacedPath warm = PlacePath(engine.ActiveScene());
        // Everything the path and its transform keep is built and read before the change.
        for (float p : kProbes) {
            (void)warm.path.Snap().WorldPositionAt(p);
            (void)warm.transform.TransformPoint(warm.path.LocalPositionAt(p));
        }
        c.change(warm);
        // The same path changed the same way, with nothing built or read before.
        const PlacedPath fresh = PlacePath(engine.ActiveScene());
        c.change(fresh);
        // Taken after the change. What snapshots from before the change answer is not tested here.
        const PathComponent::Snapshot snapshot = warm.path.Snap();
        for (float p : kProbes) {
            const std::string what = std::string(c.what) + " at " + std::to_string(p);
            const glm::vec3 expected = fresh.transform.TransformPoint(fresh.path.LocalPositionAt(p));
            EXPECT_EQ(snapshot.WorldPositionAt(p), expected) << what;
            EXPECT_EQ(warm.transform.TransformPoint(warm.path.LocalPositionAt(p)), expected) << what;
        }
    }
}

TEST_F(PathComponentTest, ASnapshotFollowsAWaypointMovedInPlace) {
    PathComponent& path = MakePath(kArch);
    ExpectNear(path.Snap().LocalPositionAt(0.5f), {1, 0, 1}, 1e-4f, "the arch's top");
    // Only the height changes, so the arch stays symmetric and its middle waypoint is still at p =
    // 0.5.
    path.waypoints[1] = {1, 0, 3};
    ExpectNear(path.Snap().LocalPositionAt(0.5f), {1, 0, 3}, 1e-4f, "the raised top");
}

TEST_F(PathComponentTest, TheSceneFileSetsTheDesignersFields) {
    Load(R"({"objects": [
        {"name": "Cut", "components": [{"type": "PathComponent", "fields": {
            "waypoints": [[0, 0, 0], [2, 0, 0], [2, 0, 2], [0, 0, 2]], "loop": true, "presampled": true,
            "sampleCount": 40, "disableOrientation": true}}]},
        {"name": "Plain", "components": [{"type": "PathComponent", "fields": {"waypoints": [[0, 0, 0], [0, 0, 4]]}}]}
    ]})");
    // Load has made the fixture scene the active one, so the lookup starts from its root objects.
    const auto* cut = engine.ActiveScene().FindPath("/Cut")->GetComponent<PathComponent>();
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->waypoints, kSquare);
    EXPECT_TRUE(cut->Loops());
    EXPECT_TRUE(cut->presampled);
    EXPECT_EQ(cut->sampleCount, 40);
    EXPECT_TRUE(cut->OrientationDisabled());
    // p = 1.25 wraps to 0.25, which is sample 10 of 40, so the table gives the corner itself and
    // not a cut beside it.
    ExpectNear(cut->LocalPositionAt(1.25f), {2, 0, 0}, 1e-4f, "the loop wraps");

    // This object sets nothing but its waypoints, so the checks below pin the defaults, among them
    // 100 samples.
    const auto* plain = engine.ActiveScene().FindPath("/Plain")->GetComponent<PathComponent>();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->Loops());
    EXPECT_FALSE(plain->presampled);
    EXPECT_EQ(plain->sampleCount, 100);
    EXPECT_FALSE(plain->OrientationDisabled());
    ExpectNear(plain->LocalPositionAt(0.25f), {0, 0, 1}, 1e-4f, "open path");
}

TEST_F(PathComponentTest, AWaypointThatIsNotAPointStopsTheSceneFile) {
    // Stays empty if nothing is thrown, so a file that is wrongly accepted fails the comparison
    // below.
    std::string message;
    try {
        Load(R"({"objects": [{"name": "Cut", "components": [{"type": "PathComponent", "fields": {
            "waypoints": [[0, 0, 0], [1, 2]]}}]}]})");
    } catch (const platform::SceneFileError& e) {
        message = e.what();
    }
    // The message leads from the file name given to Parse through the object's path and the
    // component to the element. The index counts from 0: waypoint 0 is a proper point and waypoint
    // 1 has two numbers.
    EXPECT_EQ(message, "fixture.json: object /Cut, component PathComponent, field waypoints[1]: expected an "
                       "array of 3 numbers, found an array of 2 values");
}

} // namespace
