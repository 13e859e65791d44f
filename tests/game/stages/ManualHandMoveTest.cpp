#include "game/stages/ManualHandMove.h"
#include "game/core/GameKeys.h"
#include "game/core/ShopFixture.h"
#include "game/stages/PathConstraint.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/motion/Tween.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using testing_support::Near;
using testing_support::Turned;

namespace {

// The measuring hand in the small shop: a straight open track of 8 units along x at z 10, a looping
// square of side 10 at z 30, a two-point entry path, the hand on a dock, a stand-in for the tape
// (switched off), and a "Measure" trigger and a stray one parked far below until a test brings them in.
// `mover` holds the hand mover's fields; `pathTurn` the track's yaw.
std::string MoverObjects(const std::string& mover, float pathTurn = 0.0f, bool pathOrientationOff = false) {
    return R"({"name": "Track", "position": [0, 0, 10], "rotation": [0, )" + std::to_string(pathTurn) +
           R"(, 0], "components": [{"type": "PathComponent", "fields": {"waypoints": [[0, 0, 0], [8, 0, 0]],
        "disableOrientation": )" +
           (pathOrientationOff ? "true" : "false") + R"(}}]},
    {"name": "Ring", "position": [0, 0, 30], "components": [{"type": "PathComponent", "fields": {
        "waypoints": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]], "loop": true}}]},
    {"name": "Entry", "children": [{"name": "E0", "position": [0, 0, 12]}, {"name": "E1", "position": [2, 0, 14]}]},
    {"name": "Tape", "components": [{"type": "LineRenderer", "enabled": false}]},
    {"name": "Goal", "tag": "Measure", "position": [0, -50, 0], "components": [{"type": "BoxCollider",
        "fields": {"size": [1, 1, 1]}}]},
    {"name": "Stray", "tag": "Cloth", "position": [0, -80, 0], "components": [{"type": "BoxCollider",
        "fields": {"size": [1, 1, 1]}}]},
    {"name": "Dock", "position": [0, 0, 10], "children": [{"name": "Mover", "position": [4, 0, 0],
        "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
            {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.2}},
            {"type": "ManualHandMove", "fields": {"rb": "/Dock/Mover#Rigidbody", "speed": 2,
                "_MeasureHand": "/Tape#LineRenderer", "path": ["/Entry/E0", "/Entry/E1"])" +
           mover + R"(}}]}]},
    )";
}

constexpr const char* kOnTrack = R"(, "connectedPath": "/Track#PathComponent")";

class ManualHandMoveTest : public testing_support::ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        GameKeys::kSewingState.Write(Store(), 1);
    }

    // Loads the shop with the hand; the start steps have not run.
    void LoadMover(const std::string& mover, float pathTurn = 0.0f, bool pathOrientationOff = false) {
        std::string text = testing_support::ShopScene();
        const std::string head = R"({"objects": [)";
        text.insert(head.size(), MoverObjects(mover, pathTurn, pathOrientationOff));
        Load(text);
        Pad(0.0f, 0.0f);
    }
    // Loads and runs the start-up to its end (the tutorial hand is up by 1.5 s), so the tests that
    // follow steer the hand alone.
    void OpenMover(const std::string& mover, float pathTurn = 0.0f, bool pathOrientationOff = false) {
        LoadMover(mover, pathTurn, pathOrientationOff);
        const double start = Now();
        while (Now() - start < 1.6) {
            engine.Frame(kFrame);
        }
        platform::Tween::StopAll(Hand().GetGameObject());
    }
    static void Pad(float horizontal, float vertical) {
        platform::Input::Main().SetAxis(platform::TouchPad::kHorizontalAxis, horizontal);
        platform::Input::Main().SetAxis(platform::TouchPad::kVerticalAxis, vertical);
    }
    ManualHandMove& Mover() { return Get<ManualHandMove>("/Dock/Mover"); }
    platform::Transform& Hand() { return At("/Dock/Mover").GetTransform(); }
    platform::Rigidbody& Body() { return Get<platform::Rigidbody>("/Dock/Mover"); }
    const platform::PathComponent& Ring() { return Get<platform::PathComponent>("/Ring"); }
    double Now() { return engine.GetTime().GameTime(); }
    // Places the hand, its heading and its body's velocity, then runs one frame.
    void FrameFrom(glm::vec3 position, float yaw, glm::vec3 velocity) {
        Hand().SetPosition(position);
        Hand().SetEulerAngles({0.0f, yaw, 0.0f});
        Body().velocity = velocity;
        engine.Frame(kFrame);
    }
};

// -- Nearest path parameter ------------------------------------------------------------------------------

TEST_F(ManualHandMoveTest, TheSearchRunsOnTheConnectedPathWithTheHandsPrecisions) {
    OpenMover(kOnTrack);
    struct Case {
        const char* what;
        int precision2;
        float expected;
    };
    // The track runs x 0..8 at z 10, so x 2.8 is p 0.35; four coarse steps alone stop at x 2 (p 0.25), five
    // fine ones reach it. The search itself is PathConstraint's.
    const std::vector<Case> cases{
        {.what = "coarse only", .precision2 = 1, .expected = 0.25f},
        {.what = "fine steps of 0.05", .precision2 = 5, .expected = 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mover().precision1 = 4;
        Mover().precision2 = c.precision2;
        Hand().SetPosition({2.8f, 0.0f, 10.5f});
        EXPECT_NEAR(Mover().computePosAtMinDistance(), c.expected, 1e-4f);
    }
}

TEST_F(ManualHandMoveTest, FineCandidatesBelowZeroWrapOnALoopAndHoldTheStartOfAnOpenPath) {
    OpenMover(kOnTrack);
    EXPECT_TRUE(Near(Mover().GetPositionForPos(-0.1f), glm::vec3(0.0f, 0.0f, 10.0f)));
    EXPECT_TRUE(Near(Mover().GetPositionForPos(0.5f), glm::vec3(4.0f, 0.0f, 10.0f)));

    Mover().connectedPath = At("/Ring").GetComponent<platform::PathComponent>();
    const glm::vec3 nearTheSeam = Ring().GetTransform().TransformPoint(Ring().LocalPositionAt(0.997f));
    EXPECT_TRUE(Near(Mover().GetPositionForPos(-0.003f), nearTheSeam));
    // Coarse p 0 (0.003 of the way round) beats 0.99 (0.007); the fine pass walks back over the seam and
    // answers a parameter below 0, within one fine step (0.01 / 200) of -0.003.
    Hand().SetPosition(nearTheSeam);
    const float p = Mover().computePosAtMinDistance();
    EXPECT_LT(p, 0.0f);
    EXPECT_NEAR(p, -0.003f, 0.01f / 200.0f);
    // The frame puts the hand on that point of the loop, not at its start.
    engine.Frame(kFrame);
    EXPECT_TRUE(Near(Hand().Position(), nearTheSeam, 1e-3f));
}

TEST_F(ManualHandMoveTest, WithoutAPathTheSearchAnswersZero) {
    OpenMover("");
    Hand().SetPosition({5.0f, 0.0f, 10.0f});
    EXPECT_EQ(Mover().computePosAtMinDistance(), 0.0f);
}

TEST_F(ManualHandMoveTest, OneFrameEvaluatesThePathPrecision1PlusTwicePrecision2Times) {
    OpenMover(kOnTrack);
    struct Case {
        int precision1;
        int precision2;
        float x;
    };
    // In the middle, at the start and at the end of the track: every coarse candidate once and the two
    // coarse steps around the best in fine steps, never one more.
    const std::vector<Case> cases{{.precision1 = 100, .precision2 = 200, .x = 3.3f},
                                  {.precision1 = 100, .precision2 = 200, .x = 0.0f},
                                  {.precision1 = 100, .precision2 = 200, .x = 8.0f},
                                  {.precision1 = 7, .precision2 = 3, .x = 5.1f},
                                  {.precision1 = 1, .precision2 = 1, .x = 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.precision1) + "/" + std::to_string(c.precision2) + " at x " +
                     std::to_string(c.x));
        Mover().precision1 = c.precision1;
        Mover().precision2 = c.precision2;
        Hand().SetPosition({c.x, 0.0f, 11.0f});
        const std::uint64_t before = PathConstraint::Evaluations();
        engine.Frame(kFrame);
        EXPECT_EQ(PathConstraint::Evaluations() - before,
                  static_cast<std::uint64_t>(c.precision1 + 2 * c.precision2));
    }
}

// -- Touch pad movement ----------------------------------------------------------------------------------

TEST_F(ManualHandMoveTest, WithTheAxesAtZeroTheHandStaysStoppedAndUnturnedAndStillSnapsOntoThePath) {
    struct Case {
        const char* what;
        std::string mover{};
        glm::vec3 expected;
    };
    const std::vector<Case> cases{
        {.what = "free", .expected = {3.0f, 1.0f, 12.0f}},
        {.what = "on the track: straight down onto its nearest point",
         .mover = kOnTrack,
         .expected = {3.0f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMover(c.mover);
        FrameFrom({3.0f, 1.0f, 12.0f}, 40.0f, {0.0f, 2.0f, 1.0f});
        // Within a fine step of the search (8 units x 0.00005).
        EXPECT_TRUE(Near(Hand().Position(), c.expected, 1e-3f));
        EXPECT_TRUE(Turned(Hand().Rotation(), {0.0f, 40.0f, 0.0f}));
        EXPECT_TRUE(Near(Body().velocity, glm::vec3(0.0f)));
        EXPECT_EQ(Mover().smoothSpeed, 0.0f);
    }
}

TEST_F(ManualHandMoveTest, TheAxesMoveTheHandAlongItsOwnAxesAndTurnItOnlyAboveATwentiethOfAFullPush) {
    struct Case {
        const char* what;
        float h = 0.0f;
        float v = 0.0f;
        float yaw = 0.0f;
        float speedLimit = 1.0f;
        glm::vec3 move;
        bool turns = false;
    };
    // speed 2 and frames of 0.05 s: a full push moves the hand 0.1. Heading 90 makes its forward +x and
    // its right -z.
    const std::vector<Case> cases{
        {.what = "a push of length 0.036 moves without turning",
         .h = 0.03f,
         .v = 0.02f,
         .move = {0.003f, 0.0f, 0.002f}},
        {.what = "ahead at heading 90 is +x, and the heading holds",
         .v = 1.0f,
         .yaw = 90.0f,
         .move = {0.1f, 0.0f, 0.0f},
         .turns = true},
        {.what = "right at heading 90 is -z",
         .h = 1.0f,
         .yaw = 90.0f,
         .move = {0.0f, 0.0f, -0.1f},
         .turns = true},
        {.what = "each axis is held within the speed limit",
         .h = -3.0f,
         .v = 2.0f,
         .speedLimit = 0.5f,
         .move = {-0.05f, 0.0f, 0.05f},
         .turns = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMover("");
        Mover().speedLimit = c.speedLimit;
        Pad(c.h, c.v);
        const glm::vec3 start{1.0f, 0.0f, 12.0f};
        const glm::vec3 moving{0.0f, 0.0f, 0.5f};
        FrameFrom(start, c.yaw, moving);
        EXPECT_TRUE(Near(Hand().Position(), start + c.move));
        if (!c.turns) {
            EXPECT_TRUE(Turned(Hand().Rotation(), {0.0f, c.yaw, 0.0f}));
            // Below the turning threshold the body is stopped too.
            EXPECT_TRUE(Near(Body().velocity, glm::vec3(0.0f)));
        } else {
            EXPECT_TRUE(Near(Body().velocity, moving)) << "a turning hand keeps its body's velocity";
        }
    }
}

TEST_F(ManualHandMoveTest, TheHeadingTurnsByACriticallyDampedStepTowardsThePush) {
    struct Case {
        const char* what;
        float h;
        float v = 0.0f;
        float target;
    };
    const std::vector<Case> cases{{.what = "right", .h = 1.0f, .target = 90.0f},
                                  {.what = "left", .h = -1.0f, .target = -90.0f},
                                  {.what = "ahead and right", .h = 1.0f, .v = 1.0f, .target = 45.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMover("");
        Pad(c.h, c.v);
        FrameFrom({1.0f, 0.0f, 12.0f}, 0.0f, glm::vec3(0.0f));
        // From rest with smoothing time 0.05 s (omega 40) over 0.05 s (omega t = 2), a gap g closes to
        // g (1 + 2) e^-2, and the angular velocity becomes omega^2 g t e^-2.
        const float decay = std::exp(-2.0f);
        const float heading = c.target - c.target * 3.0f * decay;
        EXPECT_TRUE(Turned(Hand().Rotation(), {0.0f, heading, 0.0f}));
        EXPECT_NEAR(Mover().smoothSpeed, 1600.0f * c.target * 0.05f * decay, 0.05f);
    }
}

// -- Path constraint -------------------------------------------------------------------------------------

TEST_F(ManualHandMoveTest, TheBodyKeepsOnlyItsVelocityAlongThePathAndTheMotorPushesAlongIt) {
    struct Case {
        const char* what;
        float pathTurn = 0.0f;
        bool motor = false;
        glm::vec3 velocity;
        glm::vec3 force;
    };
    // Velocity (2, 1, 3). The track runs along +x; turned by yaw 90 it runs along -z, where the velocity's
    // part is -3 units along it, so (0, 0, 3) remains. motorForce 7.
    const std::vector<Case> cases{
        {.what = "along x, motor off", .velocity = {2.0f, 0.0f, 0.0f}, .force = {0.0f, 0.0f, 0.0f}},
        {.what = "along x, motor on",
         .motor = true,
         .velocity = {2.0f, 0.0f, 0.0f},
         .force = {7.0f, 0.0f, 0.0f}},
        {.what = "along -z, motor on",
         .pathTurn = 90.0f,
         .motor = true,
         .velocity = {0.0f, 0.0f, 3.0f},
         .force = {0.0f, 0.0f, -7.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMover(std::string(kOnTrack) + R"(, "motorForce": 7, "motor": )" + (c.motor ? "true" : "false"),
                  c.pathTurn);
        // A push big enough to turn the hand, so the input leaves the velocity to the path.
        Pad(0.0f, 1.0f);
        FrameFrom(Get<platform::PathComponent>("/Track").GetTransform().TransformPoint({4.0f, 0.0f, 0.0f}),
                  0.0f, {2.0f, 1.0f, 3.0f});
        EXPECT_TRUE(Near(Body().velocity, c.velocity));
        EXPECT_TRUE(Near(Body().PendingForce(), c.force));
    }
}

TEST_F(ManualHandMoveTest, FollowingThePathOrientationTakesThePathsRotationUnlessThePathDisablesIt) {
    struct Case {
        const char* what;
        bool follow = false;
        bool pathOrientationOff = false;
        float yaw;
    };
    // The track turned by yaw 90 faces along its local +x (yaw 90) in its own space: 180 in the world.
    const std::vector<Case> cases{
        {.what = "not following", .yaw = 30.0f},
        {.what = "following", .follow = true, .yaw = 180.0f},
        {.what = "following a path that disables orientation",
         .follow = true,
         .pathOrientationOff = true,
         .yaw = 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenMover(std::string(kOnTrack) + R"(, "followPathOrientation": )" + (c.follow ? "true" : "false"),
                  90.0f, c.pathOrientationOff);
        FrameFrom({0.0f, 0.0f, 7.0f}, 30.0f, glm::vec3(0.0f));
        EXPECT_TRUE(Near(Hand().Position(), {0.0f, 0.0f, 7.0f}));
        EXPECT_TRUE(Turned(Hand().Rotation(), {0.0f, c.yaw, 0.0f}));
    }
}

// -- Start-up and the tutorial hand ----------------------------------------------------------------------

TEST_F(ManualHandMoveTest, StartUpSlidesInThenRunsTheEntryPathWithTheCameraAndShowsTheTutorialHand) {
    struct Case {
        const char* what;
        int occasion;
        float raise = 0.0f;
        float bobTo;
    };
    const std::vector<Case> cases{{.what = "a dress", .occasion = 0, .bobTo = 35.0f},
                                  {.what = "down-wear", .occasion = 2, .raise = 200.0f, .bobTo = 235.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameKeys::kOccasionType.Write(Store(), c.occasion);
        // No path: only the tweens move the hand.
        LoadMover("");
        // The start frame; the stage's clock counts from its end, as all timed work made in a frame does.
        engine.Frame(kFrame);
        EXPECT_EQ(Rig().hand.Get(), &Hand().GetGameObject());
        EXPECT_FALSE(Shown("/Table/Left"));
        EXPECT_FALSE(Shown("/Table/Right"));
        const double loaded = Now();
        const platform::Transform& tutorial = At("/UI/TutorialHand").GetTransform();
        const glm::vec3 dock{0.0f, 0.0f, 10.0f};
        const glm::vec3 end{2.0f, 0.0f, 14.0f};
        struct Step {
            double at;
            std::function<void()> check;
        };
        const std::vector<Step> steps{
            {0.25,
             [&] {
                 EXPECT_TRUE(Near(Hand().LocalPosition(), {2.0f, 0.0f, 0.0f}));
             }},
            {0.5, [&] { EXPECT_TRUE(Near(Hand().LocalPosition(), glm::vec3(0.0f))); }},
            {0.95, [&] { EXPECT_FALSE(MainCamera::isFollow); }},
            // The follow and the path tween start together at 1 s.
            {1.0,
             [&] {
                 EXPECT_TRUE(MainCamera::isFollow);
                 EXPECT_TRUE(Near(Hand().Position(), dock));
             }},
            {1.05, [&] { EXPECT_FALSE(Near(Hand().Position(), dock)); }},
            {1.45,
             [&] {
                 EXPECT_FALSE(Shown("/UI/TutorialHand"));
                 EXPECT_FALSE(Mover().isTutorialShown);
             }},
            {1.5,
             [&] {
                 EXPECT_TRUE(Near(Hand().Position(), end));
                 EXPECT_TRUE(Shown("/UI/TutorialHand"));
                 EXPECT_TRUE(Mover().isTutorialShown);
                 EXPECT_NEAR(tutorial.LocalPosition().y, c.raise, 1e-3f);
             }},
            // The bob waits 0.5 s, then eases out over 1.5 s: half-way it has come 1 - 2^-5 of the way.
            {2.0, [&] { EXPECT_NEAR(tutorial.LocalPosition().y, c.raise, 1e-3f); }},
            {2.75,
             [&] {
                 EXPECT_NEAR(tutorial.LocalPosition().y,
                             c.raise + (c.bobTo - c.raise) * (1.0f - 1.0f / 32.0f), 1e-2f);
             }},
            // Just before the end it is all but at the top (1 - 2^-9.67 of the way); then the loop starts
            // again from the bottom.
            {3.45, [&] { EXPECT_NEAR(tutorial.LocalPosition().y, c.bobTo, 0.05f); }},
            {3.5, [&] { EXPECT_NEAR(tutorial.LocalPosition().y, c.raise, 1e-3f); }},
        };
        std::size_t next = 0;
        while (next < steps.size()) {
            ASSERT_LT(Now() - loaded, 4.0) << "the step at " << steps[next].at << " was never reached";
            engine.Frame(kFrame);
            if (std::abs(Now() - loaded - steps[next].at) < kFrame / 2) {
                SCOPED_TRACE("at " + std::to_string(steps[next].at));
                steps[next].check();
                ++next;
            }
        }
        MainCamera::isFollow = false;
    }
}

TEST_F(ManualHandMoveTest, TheTutorialHandHidesOnTheFirstPushAfterItWasShownAndNotBefore) {
    LoadMover("");
    engine.Frame(kFrame);
    // Shown by something else before the mover showed it: a push leaves it alone.
    At("/UI/TutorialHand").SetActive(true);
    Pad(0.5f, 0.0f);
    engine.Frame(kFrame);
    EXPECT_TRUE(Shown("/UI/TutorialHand"));
    Pad(0.0f, 0.0f);
    while (!Mover().isTutorialShown) {
        ASSERT_LT(Now(), 3.0) << "the tutorial hand was never shown";
        engine.Frame(kFrame);
    }
    engine.Frame(kFrame);
    EXPECT_TRUE(Shown("/UI/TutorialHand")) << "no push, no hiding";
    Pad(0.0f, -0.01f);
    engine.Frame(kFrame);
    EXPECT_FALSE(Shown("/UI/TutorialHand"));
}

// -- Arrival ---------------------------------------------------------------------------------------------

TEST_F(ManualHandMoveTest, AMeasureTriggerEndsThePhaseAndOtherTagsAreIgnored) {
    OpenMover(kOnTrack);
    MainCamera::isFollow = true;
    const glm::vec3 onTrack{6.0f, 0.0f, 10.0f};
    At("/Stray").GetTransform().SetPosition(onTrack);
    FrameFrom(onTrack, 0.0f, glm::vec3(0.0f));
    EXPECT_TRUE(MainCamera::isFollow);
    EXPECT_TRUE(Mover().Enabled());
    EXPECT_FALSE(Get<platform::LineRenderer>("/Tape").Enabled());
    EXPECT_TRUE(Shown("/Track"));

    Hand().SetEulerAngles({0.0f, 60.0f, 0.0f});
    At("/Goal").GetTransform().SetPosition(onTrack);
    engine.Frame(kFrame);
    EXPECT_FALSE(MainCamera::isFollow);
    EXPECT_TRUE(Get<platform::LineRenderer>("/Tape").Enabled());
    EXPECT_FALSE(Shown("/Track"));
    EXPECT_FALSE(Mover().Enabled());
    // The reset turns the hand back and takes the rig to the measuring pose over 1 s.
    RunFrames(20);
    EXPECT_TRUE(Turned(Hand().Rotation(), glm::vec3(0.0f)));
    EXPECT_TRUE(Near(RigTransform().Position(), At("/Poses/P1").GetTransform().Position()));

    // Switched off for good: a push no longer moves the hand.
    const glm::vec3 resting = Hand().Position();
    Pad(0.0f, 1.0f);
    RunFrames(2);
    EXPECT_TRUE(Near(Hand().Position(), resting));
}

TEST_F(ManualHandMoveTest, TheHandArrivesOnceEvenWhenItTouchesTheTriggerAgain) {
    OpenMover(kOnTrack);
    const glm::vec3 onTrack{6.0f, 0.0f, 10.0f};
    At("/Goal").GetTransform().SetPosition(onTrack);
    FrameFrom(onTrack, 0.0f, glm::vec3(0.0f));
    ASSERT_FALSE(Mover().Enabled());
    // The tape finishes its own work and switches off; the camera follows something else.
    Get<platform::LineRenderer>("/Tape").SetEnabled(false);
    MainCamera::isFollow = true;
    At("/Goal").GetTransform().SetPosition({0.0f, -50.0f, 0.0f});
    RunFrames(2);
    At("/Goal").GetTransform().SetPosition(Hand().Position());
    RunFrames(2);
    EXPECT_FALSE(Get<platform::LineRenderer>("/Tape").Enabled());
    EXPECT_TRUE(MainCamera::isFollow);
}

TEST_F(ManualHandMoveTest, TheEntryTweenAloneCanBringTheHandToTheMeasureTrigger) {
    LoadMover("");
    // The trigger sits at the end of the entry path; nobody touches the pad.
    At("/Goal").GetTransform().SetPosition({2.0f, 0.0f, 14.0f});
    while (Mover().Enabled()) {
        ASSERT_LT(Now(), 2.0) << "the hand never arrived";
        engine.Frame(kFrame);
    }
    EXPECT_TRUE(Get<platform::LineRenderer>("/Tape").Enabled());
    EXPECT_FALSE(MainCamera::isFollow);
}

} // namespace
