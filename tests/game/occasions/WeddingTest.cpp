// Tests of the wedding scene: the groom's proposal at the start, the fit and tear outcomes on their
// timelines (sounds, animator parameters, effects, dress tear, camera moves, groom's turn, confetti and
// the level-complete panel), the moment of truth arriving through the scene's own animation, and the
// groom's face handler. The verdict read at the moment of truth is OccasionVerdictTest's, for every
// occasion.
#include "game/occasions/Wedding.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "game/occasions/OccasionFixture.h"
#include "game/occasions/WeddingScene.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::LogLevel;

namespace {

using testing_support::kWeddingSounds;
using testing_support::OccasionFixture;
using testing_support::WeddingScene;

const glm::vec3 kCloseUp{117.56f, 4.22f, 186.98f};

class WeddingTest : public OccasionFixture<Wedding> {
protected:
    WeddingTest() : OccasionFixture("Wedding", 0, kWeddingSounds, WeddingScene()) {}

    platform::Animator& Bride() { return *Scene().anim; }
    platform::Animator& Groom() { return *Scene().boyAnimator; }
    // The groom's world yaw, compared the way angles are: 150 and -210 are the same.
    void ExpectGroomYaw(float expected) {
        const float yaw = Groom().GetTransform().EulerAngles().y;
        EXPECT_NEAR(std::remainder(yaw - expected, 360.0f), 0.0f, 0.01f) << "yaw " << yaw;
    }
};

TEST_F(WeddingTest, TheGroomProposesOneSecondAfterTheSceneStarts) {
    Load();
    // The scene starts in the first frame; its timer counts from that frame's end.
    Run(kFrame);
    const double s = Now();
    Run(s + 3.0, {{s + 0.95, "not yet", [&] { EXPECT_FALSE(Groom().GetBool("Propos")); }},
                  {s + 1.0, "proposes", [&] { EXPECT_TRUE(Groom().GetBool("Propos")); }}});
    EXPECT_TRUE(heard.empty()) << Listing();
    ExpectRigAt(kStagePose);
    EXPECT_FALSE(ConfettiShown());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeddingTest, AFittingDressIsAcceptedWithApplauseHeartsAndConfetti) {
    Load();
    Run(2.0);
    const double t = Now();
    TearCloth();
    EXPECT_TRUE(ConfettiShown()) << "the confetti sequence starts at the moment of truth";
    EXPECT_FALSE(Bride().GetBool("Accept"));
    Run(t + 6.0,
        {{t + 0.95, "before the acceptance",
          [&] {
              EXPECT_FALSE(Bride().GetBool("Accept"));
              EXPECT_FALSE(Scene().girlHeart->IsEmitting());
              EXPECT_FALSE(Scene().boyHeart->IsEmitting());
          }},
         {t + 1.0, "the bride accepts",
          [&] {
              EXPECT_TRUE(Bride().GetBool("Accept"));
              EXPECT_TRUE(Scene().girlHeart->IsEmitting());
              EXPECT_TRUE(Scene().boyHeart->IsEmitting());
          }},
         {t + 2.95, "confetti waits", [&] { EXPECT_FALSE(MainCamera::Require().confetti->IsEmitting()); }},
         {t + 3.0, "confetti", [&] { EXPECT_TRUE(MainCamera::Require().confetti->IsEmitting()); }},
         {t + 3.95, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
         {t + 4.0, "panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    ExpectHeard(
        {{t + 1.0, "Clapping"}, {t + 3.0, "Confetti"}, {t + 3.5, "Confetti"}, {t + 4.0, "LevelComplete"}});
    EXPECT_TRUE(Groom().GetBool("Propos")) << "the groom keeps proposing";
    EXPECT_FALSE(Groom().GetBool("Laugh"));
    EXPECT_FALSE(Bride().GetBool("Cry"));
    ExpectDress(0.0f);
    ExpectRigAt(kStagePose);
    ExpectGroomYaw(0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeddingTest, ATightDressTearsTheGroomLaughsAndTurnsAwayAndTheBrideCries) {
    GameKeys::kIsTight.Write(Store(), true);
    Load();
    Run(2.0);
    const double t = Now();
    TearCloth();
    EXPECT_FALSE(ConfettiShown());
    Run(t + 10.0, {{t + 2.0, "camera still at the stage pose", [&] { ExpectRigAt(kStagePose); }},
                   {t + 2.5, "half-way to the close-up",
                    [&] { ExpectRigAt(Between(kStagePose, kCloseUp, kOutExpoHalf)); }},
                   {t + 3.0, "close-up, dress still whole",
                    [&] {
                        ExpectRigAt(kCloseUp);
                        ExpectDress(0.0f);
                    }},
                   // easeOutElastic after a tenth of the tear: 2^-1 x sin(0.25 x 2 pi / 3) + 1 = 1.25.
                   {t + 3.05, "the tear overshoots", [&] { ExpectDress(125.0f); }},
                   {t + 3.5, "the tear settles", [&] { ExpectDress(100.0f); }},
                   {t + 4.5, "the close-up held", [&] { ExpectRigAt(kCloseUp); }},
                   {t + 4.95, "before the reaction",
                    [&] {
                        EXPECT_TRUE(Groom().GetBool("Propos"));
                        EXPECT_FALSE(Groom().GetBool("Laugh"));
                        EXPECT_FALSE(Bride().GetBool("Cry"));
                        EXPECT_FALSE(Scene().laugh->IsEmitting());
                    }},
                   {t + 5.0, "the groom laughs, the bride cries",
                    [&] {
                        EXPECT_FALSE(Groom().GetBool("Propos"));
                        EXPECT_TRUE(Groom().GetBool("Laugh"));
                        EXPECT_TRUE(Bride().GetBool("Cry"));
                        EXPECT_TRUE(Scene().laugh->IsEmitting());
                        EXPECT_TRUE(Scene().cry->IsEmitting());
                        EXPECT_TRUE(Scene().tears->IsEmitting());
                        ExpectRigAt(Between(kCloseUp, kWideShot, kOutExpoHalf));
                    }},
                   // From yaw 0 the shorter way to -210 (150) is +150, linear over 0.5 s.
                   {t + 5.25, "turning away", [&] { ExpectGroomYaw(75.0f); }},
                   {t + 5.5, "turned away, wide shot",
                    [&] {
                        ExpectGroomYaw(150.0f);
                        ExpectRigAt(kWideShot);
                    }},
                   {t + 5.7, "no confetti yet", [&] { EXPECT_FALSE(ConfettiShown()); }},
                   {t + 5.75, "confetti sequence", [&] { EXPECT_TRUE(ConfettiShown()); }},
                   {t + 8.7, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
                   {t + 8.75, "panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    ExpectHeard({{t + 3.0, "ClothTear"},
                 {t + 5.0, "Cry"},
                 {t + 5.75, "PeopleLaugh"},
                 {t + 7.75, "Confetti"},
                 {t + 8.25, "Confetti"},
                 {t + 8.75, "LevelComplete"}});
    ExpectDress(100.0f);
    EXPECT_FALSE(Bride().GetBool("Accept"));
    EXPECT_FALSE(Scene().girlHeart->IsEmitting());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeddingTest, TheBridesAnimationCallsTheMomentOfTruthAndOnlyItsFirstCallCounts) {
    GameKeys::kIsTight.Write(Store(), true);
    // A looping clip that reaches its event every 2 s.
    Load(WeddingScene(
        R"({"name": "Reveal", "length": 2, "loop": true, "events": [{"time": 2, "method": "TearCloth"}]})"));
    // The clip starts in the first frame and reaches its event in the frame that ends 2 s later; what the
    // event starts counts from that frame's end.
    Run(kFrame);
    const double t = Now() + 2.0 - kFrame;
    Run(t - kFrame);
    EXPECT_TRUE(heard.empty());
    Run(t + 20.0);
    ExpectHeard({{t + 3.0, "ClothTear"},
                 {t + 5.0, "Cry"},
                 {t + 5.75, "PeopleLaugh"},
                 {t + 7.75, "Confetti"},
                 {t + 8.25, "Confetti"},
                 {t + 8.75, "LevelComplete"}});

    TearCloth();
    Run(Now() + 10.0);
    EXPECT_EQ(CountHeard("ClothTear"), 1) << "a second moment of truth changes nothing";
    EXPECT_EQ(CountHeard("LevelComplete"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WeddingTest, TheGroomsFaceHandlerSetsHisFaceAndHisLayerBelowFourFifths) {
    struct Case {
        double value;
        float face;
        float layer;
    };
    // The layer takes value / 100 only below 0.81; otherwise it keeps the weight it had.
    const Case cases[] = {{.value = 50, .face = 50, .layer = 0.5f},
                          {.value = 80, .face = 80, .layer = 0.8f},
                          {.value = 81, .face = 81, .layer = 0.8f},
                          {.value = 100, .face = 100, .layer = 0.8f},
                          {.value = 20, .face = 20, .layer = 0.2f}};
    Load();
    Run(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Wedding"), "UpdateFace", c.value));
        EXPECT_FLOAT_EQ(Scene().boyFace->GetBlendShapeWeight(0), c.face);
        EXPECT_FLOAT_EQ(Groom().GetLayerWeight(1), c.layer);
    }
}

} // namespace
