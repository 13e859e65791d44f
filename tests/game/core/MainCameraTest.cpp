// Tests of MainCamera: the confetti burst and the panel it opens, the background blur, following the
// measuring hand, the conference's follow offset and the return to the measuring pose.
#include "game/core/MainCamera.h"
#include "ShopFixture.h"
#include "game/core/GameKeys.h"

#include <gtest/gtest.h>

using testing_support::Near;
using testing_support::Turned;

namespace {

class MainCameraTest : public testing_support::ShopFixture {};

TEST_F(MainCameraTest, ConfettiPlaysAfterItsDelayAndOpensThePanelOneSecondLater) {
    // The delays the stages use: the entry's right dress, the cutting, the sewing guide.
    for (const double delay : {0.2, 1.0, 1.5}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        Open();
        Rig().PlayConfetti(static_cast<float>(delay));
        EXPECT_TRUE(Shown("/Rig/Confetti")) << "the confetti object comes on at once";
        EXPECT_FALSE(Confetti().IsEmitting());

        RunTo(delay - 0.05);
        EXPECT_FALSE(Confetti().IsEmitting()) << "one frame early";
        EXPECT_TRUE(PlaysOf("Confetti").empty());
        RunTo(delay);
        EXPECT_TRUE(Confetti().IsEmitting());
        EXPECT_EQ(PlaysOf("Confetti"), Ticks({delay}));

        RunTo(delay + 0.45);
        EXPECT_EQ(PlaysOf("Confetti"), Ticks({delay}));
        RunTo(delay + 0.5);
        EXPECT_EQ(PlaysOf("Confetti"), Ticks({delay, delay + 0.5})) << "the second pop, half a second on";

        RunTo(delay + 0.95);
        EXPECT_FALSE(Shown("/UI/LevelComplete"));
        EXPECT_TRUE(PlaysOf("LevelComplete").empty());
        RunTo(delay + 1.0);
        EXPECT_TRUE(Shown("/UI/LevelComplete"));
        EXPECT_EQ(PlaysOf("LevelComplete"), Ticks({delay + 1.0}));
        EXPECT_EQ(PlaysOf("Confetti").size(), 2u);
    }
}

TEST_F(MainCameraTest, EachBurstOpensThePanelOnItsOwn) {
    Open();
    Rig().PlayConfetti(0.2f);
    RunTo(0.1);
    Rig().PlayConfetti(0.2f);
    RunTo(2.0);
    EXPECT_EQ(PlaysOf("Confetti"), Ticks({0.2, 0.3, 0.7, 0.8}));
    EXPECT_EQ(PlaysOf("LevelComplete"), Ticks({1.2, 1.3}));
}

TEST_F(MainCameraTest, StoppingTheConfettiHidesItAndResetsThePanel) {
    Open();
    Rig().PlayConfetti(0.2f);
    // The panel opens at 1.2 s and shows its Next button 3.15 s after that.
    RunTo(4.35);
    ASSERT_TRUE(Shown("/UI/LevelComplete/Next"));
    ASSERT_TRUE(Confetti().IsEmitting());

    Rig().StopConfetti();
    EXPECT_FALSE(Confetti().IsEmitting());
    EXPECT_FALSE(Shown("/Rig/Confetti"));
    EXPECT_TRUE(PanelHidden());
    RunTo(5.0);
    EXPECT_FALSE(Confetti().IsEmitting()) << "a stopped burst stays stopped";
    EXPECT_TRUE(PanelHidden());
}

TEST_F(MainCameraTest, BlurRisesToFullStrengthInHalfASecond) {
    Open();
    EXPECT_FLOAT_EQ(BlurStrength(), 0.0f) << "the start clears the scene's blur of 2";
    Rig().BlurCamera(true);
    EXPECT_FLOAT_EQ(EntryCameraDepth(), 0.0f);
    // Linear from 0 to 3 over 0.5 s: 6 per second.
    const std::vector<std::pair<double, float>> steps = {
        {0.05, 0.3f}, {0.25, 1.5f}, {0.45, 2.7f}, {0.5, 3.0f}, {1.0, 3.0f}};
    for (const auto& [time, strength] : steps) {
        RunTo(time);
        EXPECT_NEAR(BlurStrength(), strength, 1e-4f) << "at " << time << " s";
    }
}

TEST_F(MainCameraTest, UnblurringStartsFromFullStrengthAndEndsAtZero) {
    Open();
    Rig().BlurCamera(true);
    RunTo(0.2);
    EXPECT_NEAR(BlurStrength(), 1.2f, 1e-4f);
    Rig().BlurCamera(false);
    EXPECT_FLOAT_EQ(EntryCameraDepth(), -1.0f);
    // The second tween runs from 3 down to 0 over 0.5 s from 0.2 s, whatever the first had reached: its
    // first step already shows 3 - 6 x 0.05.
    const std::vector<std::pair<double, float>> steps = {{0.25, 2.7f}, {0.5, 1.2f}, {0.55, 0.9f},
                                                         {0.65, 0.3f}, {0.7, 0.0f}, {1.2, 0.0f}};
    for (const auto& [time, strength] : steps) {
        RunTo(time);
        EXPECT_NEAR(BlurStrength(), strength, 1e-4f) << "at " << time << " s";
    }
    EXPECT_FLOAT_EQ(EntryCameraDepth(), -1.0f);
}

TEST_F(MainCameraTest, FollowingAStillHandSettlesOnItsOffsetPose) {
    // The scene's offset is (0.5, 0.35, -1.6), angleX 20, angleY 10; the conference replaces y and z with
    // 0.2 and -1.3. Goal = hand + forward x offset.z + up x offset.y; forward of (pitch p, yaw y) is
    // (cos p sin y, -sin p, cos p cos y).
    struct Case {
        std::string name;
        int occasion;
        glm::vec3 handPosition;
        glm::vec3 handEuler;
        glm::vec3 goal;
        glm::vec3 goalEuler;
    };
    const std::vector<Case> cases = {
        {.name = "facing +z",
         .occasion = 0,
         .handPosition = {2, 1, 4},
         .handEuler = {0, 0, 0},
         .goal = {2, 1.35f, 2.4f},
         .goalEuler = {20, 10, 0}},
        {.name = "pitched and facing +x",
         .occasion = 0,
         .handPosition = {1, 1, 2},
         .handEuler = {30, 90, 0},
         .goal = {-0.385641f, 2.15f, 2},
         .goalEuler = {20, 100, 0}},
        {.name = "facing back left",
         .occasion = 1,
         .handPosition = {0, 0, 0},
         .handEuler = {0, -45, 0},
         .goal = {1.131371f, 0.35f, -1.131371f},
         .goalEuler = {20, -35, 0}},
        {.name = "at a conference",
         .occasion = 2,
         .handPosition = {2, 1, 4},
         .handEuler = {0, 0, 0},
         .goal = {2, 1.2f, 2.7f},
         .goalEuler = {20, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameKeys::kOccasionType.Write(Store(), c.occasion);
        Open();
        platform::Transform& hand = At("/Hand").GetTransform();
        hand.SetPosition(c.handPosition);
        hand.SetEulerAngles(c.handEuler);
        MainCamera::isFollow = true;
        float gap = glm::distance(RigTransform().Position(), c.goal);
        bool closing = true;
        while (tick < Tick(4.0)) {
            RunFrames(1);
            const float now = glm::distance(RigTransform().Position(), c.goal);
            closing = closing && now <= gap + 1e-6f;
            gap = now;
        }
        EXPECT_TRUE(closing) << "the rig never moves away from its goal";
        EXPECT_TRUE(Near(RigTransform().Position(), c.goal, 1e-3f));
        EXPECT_TRUE(Turned(RigTransform().Rotation(), c.goalEuler));
        MainCamera::isFollow = false;
    }
}

struct StepCase {
    const char* name;
    float fixedStep;
    // Frames of 0.05 s until the first fixed step after the set-up.
    int frames;
    // Yaw after one step from no turn towards yaw 90: the normalised blend of the two quaternions,
    // 2 atan2(f sin 45, 1 + f (cos 45 - 1)) for the factor f.
    float yaw;
    // (0, 1, 0) + f x (goal - (0, 1, 0)), goal = (2 - 1.6 sin 80, 1.35, 4 - 1.6 cos 80).
    glm::vec3 position;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.name;
}

class MainCameraStepTest : public MainCameraTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MainCameraStepTest, OneStepClosesFiveTimesItsLengthOfTheGap) {
    const StepCase& c = GetParam();
    Open();
    engine.GetTime().SetFixedDeltaTime(c.fixedStep);
    Rig().angleX = 0.0f;
    platform::Transform& hand = At("/Hand").GetTransform();
    hand.SetPosition({2, 1, 4});
    hand.SetEulerAngles({0, 80, 0});
    RigTransform().SetPosition({0, 1, 0});
    RigTransform().SetRotation(glm::quat(1, 0, 0, 0));
    MainCamera::isFollow = true;

    RunFrames(c.frames - 1);
    EXPECT_TRUE(Near(RigTransform().Position(), glm::vec3(0, 1, 0))) << "no fixed step yet";
    RunFrames(1);
    EXPECT_TRUE(Near(RigTransform().Position(), c.position));
    EXPECT_TRUE(Turned(RigTransform().Rotation(), {0, c.yaw, 0}));
}

INSTANTIATE_TEST_SUITE_P(Factors, MainCameraStepTest,
                         ::testing::Values(StepCase{.name = "Step50ms",
                                                    .fixedStep = 0.05f,
                                                    .frames = 1,
                                                    .yaw = 21.598161f,
                                                    .position = {0.106077f, 1.0875f, 0.930541f}},
                                           StepCase{.name = "Step100ms",
                                                    .fixedStep = 0.1f,
                                                    .frames = 2,
                                                    .yaw = 45.0f,
                                                    .position = {0.212154f, 1.175f, 1.861081f}},
                                           // 0.25 x 5 is clamped to 1: straight onto the goal.
                                           StepCase{.name = "Step250msClamped",
                                                    .fixedStep = 0.25f,
                                                    .frames = 5,
                                                    .yaw = 90.0f,
                                                    .position = {0.424308f, 1.35f, 3.722163f}}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainCameraTest, WithoutFollowingOnlyTheFlowMovesTheRig) {
    Open();
    At("/Hand").GetTransform().SetPosition({5, 5, 5});
    RunTo(2.0);
    EXPECT_TRUE(Near(RigTransform().Position(), glm::vec3(0, 1, 0))) << "still at the entry pose";
    EXPECT_TRUE(Turned(RigTransform().Rotation(), {10, 0, 0}));

    MainCamera::isFollow = true;
    RunTo(2.5);
    const glm::vec3 reached = RigTransform().Position();
    EXPECT_FALSE(Near(reached, glm::vec3(0, 1, 0), 0.1f)) << "following moved it";
    MainCamera::isFollow = false;
    RunTo(4.0);
    EXPECT_TRUE(Near(RigTransform().Position(), reached)) << "and it stops where following ended";
}

TEST_F(MainCameraTest, AConferenceStartSetsTheFollowHeightAndDistance) {
    struct Case {
        int occasion;
        glm::vec3 offset;
    };
    const std::vector<Case> cases = {
        {.occasion = 0, .offset = {0.5f, 0.35f, -1.6f}}, // wedding: the scene's value
        {.occasion = 1, .offset = {0.5f, 0.35f, -1.6f}}, // party
        {.occasion = 2, .offset = {0.5f, 0.2f, -1.3f}},  // conference: x kept
        {.occasion = 3, .offset = {0.5f, 0.35f, -1.6f}}, // vacation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("occasion " + std::to_string(c.occasion));
        GameKeys::kOccasionType.Write(Store(), c.occasion);
        Load();
        EXPECT_TRUE(Near(Rig().offset, glm::vec3(0.5f, 0.35f, -1.6f))) << "the scene's value until the start";
        engine.Frame(kFrame);
        EXPECT_TRUE(Near(Rig().offset, c.offset));
    }
}

TEST_F(MainCameraTest, ResetTurnsTheHandBackAndReturnsToTheMeasuringPose) {
    Open();
    // From the entry pose (0, 1, 0), pitch 10, with the hand turned to yaw 90; the measuring pose P1 is at
    // (0, 2, -1) and turned (35, 5, 0), but the rig turns to (20, 0, 0). Linear over 1 s.
    Rig().ResetCam();
    struct Step {
        double time;
        glm::vec3 rigPosition;
        glm::vec3 rigEuler;
        glm::vec3 handEuler;
    };
    const std::vector<Step> steps = {
        {.time = 0.5, .rigPosition = {0, 1.5f, -0.5f}, .rigEuler = {15, 0, 0}, .handEuler = {0, 45, 0}},
        {.time = 0.95,
         .rigPosition = {0, 1.95f, -0.95f},
         .rigEuler = {19.5f, 0, 0},
         .handEuler = {0, 4.5f, 0}},
        {.time = 1.0, .rigPosition = {0, 2, -1}, .rigEuler = {20, 0, 0}, .handEuler = {0, 0, 0}},
        {.time = 1.5, .rigPosition = {0, 2, -1}, .rigEuler = {20, 0, 0}, .handEuler = {0, 0, 0}},
    };
    for (const Step& s : steps) {
        RunTo(s.time);
        SCOPED_TRACE("at " + std::to_string(s.time) + " s");
        EXPECT_TRUE(Near(RigTransform().Position(), s.rigPosition));
        EXPECT_TRUE(Turned(RigTransform().Rotation(), s.rigEuler));
        EXPECT_TRUE(Turned(At("/Hand").GetTransform().Rotation(), s.handEuler));
    }
}

} // namespace
