// Tests of the party scene: nothing at the start, the fit outcome's hearts and confetti, the tear
// outcome's timeline (camera moves, tear, faces, laugh, anger, smoke, kick) that waits for the kick to
// land, the kick landing, and the kick arriving through the girl's own kick clip. The verdict read at the
// moment of truth is OccasionVerdictTest's, for every occasion.
#include "game/occasions/Party.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "game/occasions/OccasionFixture.h"
#include "game/occasions/PartyScene.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::LogLevel;

namespace {

using testing_support::kPartySounds;
using testing_support::OccasionFixture;
using testing_support::PartyScene;

// Plays the party scene frame by frame and checks camera, dress, faces, animator parameters,
// effects and sounds at set times. A test that needs the tight outcome writes the verdict to the
// store, then loads the scene, runs a little, notes the time t and calls TearCloth; later times
// count from t. Run takes an absolute time and a list of checks to make on the way, while the
// sounds gather in heard until it is cleared. The tight outcome stops after the girl's kick
// starts, and goes on to confetti and panel once the kick lands.
const glm::vec3 kCloseUp{117.71f, 4.02f, 183.84f};

class PartyTest : public OccasionFixture<Party> {
protected:
    PartyTest() : OccasionFixture("Party", 1, kPartySounds, PartyScene()) {}

    // Both accessors follow references held by the loaded scene component, so they can be used
    // only after Load.
    platform::Animator& Girl() { return *Scene().anim; }
    platform::Animator& Boy() { return *Scene().boyAnimator; }
    // Her reaction shape, his reaction shape and his laughing layer.
    void ExpectFaces(float girl, float boy, float layer) {
        // The two meshes use different shape slots: hers is 0, his is 2. Layer 1 is the "Face"
        // layer, the second one in the boy's controller.
        EXPECT_NEAR(Scene().face->GetBlendShapeWeight(0), girl, 0.01f);
        EXPECT_NEAR(Scene().boyFace->GetBlendShapeWeight(2), boy, 0.01f);
        EXPECT_NEAR(Boy().GetLayerWeight(1), layer, 1e-4f);
    }
    // The kick landing, as the girl's kick clip calls it.
    void Kick() { Call("Kick"); }
};

TEST_F(PartyTest, NothingHappensUntilTheMomentOfTruth) {
    // With the tight verdict stored from the start, five quiet seconds show that the verdict alone
    // starts nothing; only TearCloth does.
    GameKeys::kIsTight.Write(Store(), true);
    Load();
    Run(5.0);
    EXPECT_TRUE(heard.empty()) << Listing();
    ExpectRigAt(kStagePose);
    ExpectDress(0.0f);
    ExpectFaces(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Girl().GetBool("Idle"));
    EXPECT_FALSE(Boy().GetBool("Laugh"));
    EXPECT_FALSE(ConfettiShown());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PartyTest, AFittingDressBringsHeartsOverBothAndConfetti) {
    Load();
    Run(1.0);
    // No verdict is written in this test, so it relies on the flag reading as false when a test
    // has not set it. Times are measured from here because the outcome is timed from the TearCloth
    // call, not from the load.
    const double t = Now();
    TearCloth();
    Run(t + 7.0, {{t + 1.45, "before the hearts",
                   [&] {
                       EXPECT_FALSE(Scene().girlHeart->IsEmitting());
                       EXPECT_FALSE(Scene().boyHeart->IsEmitting());
                       EXPECT_FALSE(ConfettiShown());
                   }},
                  {t + 1.5, "hearts and the confetti sequence",
                   [&] {
                       EXPECT_TRUE(Scene().girlHeart->IsEmitting());
                       EXPECT_TRUE(Scene().boyHeart->IsEmitting());
                       EXPECT_TRUE(ConfettiShown());
                   }},
                  {t + 5.45, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
                  {t + 5.5, "panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    // The sequence shown at t + 1.5 sounds its two bursts 3 s and 3.5 s later and opens the panel
    // after 4 s: 1.5 + 3 = 4.5, 1.5 + 3.5 = 5 and 1.5 + 4 = 5.5.
    ExpectHeard({{t + 4.5, "Confetti"}, {t + 5.0, "Confetti"}, {t + 5.5, "LevelComplete"}});
    ExpectRigAt(kStagePose);
    ExpectDress(0.0f);
    ExpectFaces(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Boy().GetBool("Laugh"));
    EXPECT_FALSE(Girl().GetBool("Angry"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PartyTest, ATightDressTearsHeLaughsSheGetsAngryAndKicksAndTheOrderWaitsForTheKick) {
    GameKeys::kIsTight.Write(Store(), true);
    Load();
    Run(1.0);
    const double t = Now();
    TearCloth();
    // The checks come in pairs just before and at a change, which pins it to one frame. The layer
    // stops at 0.8 because of the frame step: the faces go from 80 to 90 in one step, and 0.9 is
    // over the 0.81 limit. A finer step could leave the layer a little nearer 0.81. The run goes
    // on to t + 20, far beyond the kick, to show that the order really waits.
    Run(t + 20.0, {{t + 0.5, "half-way to the close-up",
                    [&] { ExpectRigAt(Between(kStagePose, kCloseUp, kOutExpoHalf)); }},
                   {t + 1.0, "close-up, nothing torn yet",
                    [&] {
                        ExpectRigAt(kCloseUp);
                        ExpectDress(0.0f);
                    }},
                   // easeOutElastic after a tenth of the tear: 2^-1 x sin(0.25 x 2 pi / 3) + 1 = 1.25.
                   {t + 1.05, "the tear overshoots", [&] { ExpectDress(125.0f); }},
                   {t + 1.5, "torn; the faces start", [&] { ExpectDress(100.0f); }},
                   // The faces run linearly from 0 to 100 between t + 1.5 and t + 2.
                   {t + 1.55, "faces a tenth of the way", [&] { ExpectFaces(10.0f, 10.0f, 0.1f); }},
                   {t + 1.65, "not idle yet", [&] { EXPECT_FALSE(Girl().GetBool("Idle")); }},
                   {t + 1.7, "idle", [&] { EXPECT_TRUE(Girl().GetBool("Idle")); }},
                   {t + 1.9, "the layer's last step below 0.81", [&] { ExpectFaces(80.0f, 80.0f, 0.8f); }},
                   {t + 1.95, "the layer holds", [&] { ExpectFaces(90.0f, 90.0f, 0.8f); }},
                   {t + 2.0, "faces done", [&] { ExpectFaces(100.0f, 100.0f, 0.8f); }},
                   {t + 2.5, "close-up held until the wide shot starts", [&] { ExpectRigAt(kCloseUp); }},
                   {t + 2.95, "before the laugh", [&] { EXPECT_FALSE(Boy().GetBool("Laugh")); }},
                   {t + 3.0, "he laughs while the camera still moves",
                    [&] {
                        EXPECT_TRUE(Boy().GetBool("Laugh"));
                        EXPECT_TRUE(Scene().laugh->IsEmitting());
                        // The move to the wide shot lasts from t + 2.5 to t + 3.5, so t + 3 is its
                        // middle in time, the moment kOutExpoHalf stands for.
                        ExpectRigAt(Between(kCloseUp, kWideShot, kOutExpoHalf));
                    }},
                   {t + 3.5, "wide shot", [&] { ExpectRigAt(kWideShot); }},
                   {t + 4.95, "before the anger",
                    [&] {
                        EXPECT_FALSE(Girl().GetBool("Angry"));
                        EXPECT_FALSE(Scene().angry->IsEmitting());
                    }},
                   {t + 5.0, "she gets angry",
                    [&] {
                        EXPECT_TRUE(Girl().GetBool("Angry"));
                        EXPECT_TRUE(Scene().angry->IsEmitting());
                    }},
                   {t + 6.2, "no smoke yet", [&] { EXPECT_FALSE(Scene().earSmoke->IsEmitting()); }},
                   {t + 6.25, "smoke from her ears", [&] { EXPECT_TRUE(Scene().earSmoke->IsEmitting()); }},
                   {t + 6.95, "before the kick", [&] { EXPECT_FALSE(Girl().GetBool("Kick")); }},
                   {t + 7.0, "she kicks", [&] { EXPECT_TRUE(Girl().GetBool("Kick")); }}});
    // "Kick" sounds a quarter second after the trigger at t + 7 and does not mean that the kick
    // landed; the landing has its own sound, "KickPain".
    ExpectHeard({{t + 1.0, "ClothTear"}, {t + 3.0, "Laugh"}, {t + 5.0, "FemaleAngry"}, {t + 7.25, "Kick"}});
    EXPECT_FALSE(ConfettiShown()) << "without the kick landing the order does not end";
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Boy().GetBool("Kick"));

    // Cleared so that the next list holds only what the landing itself sets off.
    heard.clear();
    const double k = Now();
    // The default scene has no kick clip to raise the event, so the test makes the call the clip
    // would make.
    Kick();
    EXPECT_TRUE(Boy().GetBool("Kick"));
    // The landing wipes his reaction shape and laughing layer at once, while her angry face stays
    // at 100.
    ExpectFaces(100.0f, 0.0f, 0.0f);
    EXPECT_TRUE(ConfettiShown());
    Run(k + 6.0, {{k + 3.95, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
                  {k + 4.0, "panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    ExpectHeard({{k, "KickPain"}, {k + 3.0, "Confetti"}, {k + 3.5, "Confetti"}, {k + 4.0, "LevelComplete"}});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PartyTest, TheFaceHandlerSetsBothFacesAndHisLayerBelowTheThreshold) {
    struct Case {
        double value;
        float layer;
    };
    // The layer takes value / 100 only below 0.81; otherwise it keeps the weight it had.
    const Case cases[] = {{.value = 50, .layer = 0.5f},    {.value = 80.9, .layer = 0.809f},
                          {.value = 81, .layer = 0.809f},  {.value = 85, .layer = 0.809f},
                          {.value = 100, .layer = 0.809f}, {.value = 30, .layer = 0.3f}};
    Load();
    Run(0.1);
    // The cases share one loaded scene and their order matters. 80.9 sets the layer to 0.809, and
    // 81, 85 and 100 must leave that weight alone; the last case, 30, shows that the layer still
    // follows a lower value afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Party"), "UpdateFace", c.value));
        ExpectFaces(static_cast<float>(c.value), static_cast<float>(c.value), c.layer);
    }
}

TEST_F(PartyTest, TheGirlsKickClipLandsTheKickOnce) {
    GameKeys::kIsTight.Write(Store(), true);
    // This scene gives the girl a "Kicking" state and a clip, so the landing comes from the clip's
    // event and not from a call by the test.
    Load(PartyScene(true));
    Run(1.0);
    const double t = Now();
    TearCloth();
    // The trigger set at t + 7 starts the kick in the next frame; its event is half a second into it.
    const double k = t + 7.0 + kFrame + 0.5 - kFrame;
    // The two frame terms in k cancel, which makes it t + 7.5, a quarter second after the "Kick"
    // sound. The check one frame earlier rules out an early landing.
    Run(k + 6.0, {{t + 7.05, "kicking", [&] { EXPECT_EQ(Girl().CurrentStateName(), "Kicking"); }},
                  {k - kFrame, "not landed yet", [&] { EXPECT_FALSE(Boy().GetBool("Kick")); }},
                  {k, "landed", [&] { EXPECT_TRUE(Boy().GetBool("Kick")); }}});
    ExpectHeard({{t + 1.0, "ClothTear"},
                 {t + 3.0, "Laugh"},
                 {t + 5.0, "FemaleAngry"},
                 {t + 7.25, "Kick"},
                 {k, "KickPain"},
                 {k + 3.0, "Confetti"},
                 {k + 3.5, "Confetti"},
                 {k + 4.0, "LevelComplete"}});

    // The order has already ended here. Six more seconds are longer than the 4 s from a landing to
    // the panel, so a repeated ending would show up in the counts.
    Kick();
    Run(Now() + 6.0);
    EXPECT_EQ(CountHeard("KickPain"), 1) << "a kick lands once";
    EXPECT_EQ(CountHeard("LevelComplete"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
