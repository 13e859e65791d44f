// Tests of the conference scene: the start (whole outfit, talking loop, audience poses, the customer's
// "Win"), the fit, skirt and tear outcomes on their timelines, the applause, a small audience, and the
// moment of truth arriving through the customer's own animation.
#include "game/occasions/Conference.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "game/occasions/ConferenceScene.h"
#include "game/occasions/OccasionFixture.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/motion/Tween.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::LogLevel;

namespace {

using testing_support::ConferenceScene;
using testing_support::kConferenceSounds;
using testing_support::OccasionFixture;

// The rig's position from 1.5 s after the moment of truth until 3.8 s, for a tight outfit.
// Half-way through the move the eased fraction is 31/32, so x is already 110 + 8.3 x 0.96875 =
// 118.04.
const glm::vec3 kCloseUp{118.3f, 3.483f, 187.971f};

class ConferenceTest : public OccasionFixture<Conference> {
protected:
    // The name has to match the object that ConferenceScene() builds, since Load() looks for the
    // component at /Levels/L4/Conference. The 2 is the occasion type that SetUp() writes to the
    // store before a test loads its scene.
    ConferenceTest() : OccasionFixture("Conference", 2, kConferenceSounds, ConferenceScene()) {}

    // Looked up by path on each call, so after another Load() it means the new scene's customer; a
    // reference kept across loads would not.
    platform::Animator& Customer() { return *Scene().anim; }
    // The index follows the order of peopleAnim, M0 first; at() throws for a member beyond the
    // audience.
    platform::Animator& Member(std::size_t k) { return *Scene().peopleAnim.at(k); }
    // Blend shape 1 of the face, which the talking loop moves between 0 and 100. The tear uses
    // shape 0 of the other meshes, so the two can be checked apart.
    float Face() { return Scene().face->GetBlendShapeWeight(1); }
    // Blend shape 0 of left and right, and of body.
    void ExpectTear(float sides, float body) {
        EXPECT_NEAR(Scene().left->GetBlendShapeWeight(0), sides, 0.01f);
        EXPECT_NEAR(Scene().right->GetBlendShapeWeight(0), sides, 0.01f);
        EXPECT_NEAR(Scene().body->GetBlendShapeWeight(0), body, 0.01f);
    }
    // Whether every audience member has `trigger` set.
    bool All(const char* trigger) {
        // True for an empty audience, so it says something only when there are members. GetBool
        // reads a trigger here; the audience's controller lists no transitions, and the tests
        // count on a trigger still being set some frames later.
        for (std::size_t k = 0; k < Scene().peopleAnim.size(); ++k) {
            if (!Member(k).GetBool(trigger)) {
                return false;
            }
        }
        return true;
    }
    bool Any(const char* trigger) {
        // Not the opposite of All(): when some members have the trigger and others don't, All() is
        // false and Any() is true. To show that nobody reacted, a test needs Any() to be false.
        for (std::size_t k = 0; k < Scene().peopleAnim.size(); ++k) {
            if (Member(k).GetBool(trigger)) {
                return true;
            }
        }
        return false;
    }
    // Both effects must be emitting here and neither in NoEmoji(), so with just one of them
    // running both checks fail. Use NoEmoji() rather than !Emoji() to show that the two are quiet.
    bool Emoji() { return Scene().sad->IsEmitting() && Scene().peopleEmoji->IsEmitting(); }
    bool NoEmoji() { return !Scene().sad->IsEmitting() && !Scene().peopleEmoji->IsEmitting(); }
    void Clapping() { Call("Clapping"); }
};

TEST_F(ConferenceTest, TheSceneStartsWholeTalkingAndPosesTheAudience) {
    Load();
    // Weights of 40 are set after the load but before the first frame, so the zeros expected below
    // show that the start resets the three meshes, not merely that they were never moved.
    for (const char* mesh : {"Left", "Right", "Body"}) {
        At(std::string("/Levels/L4/Conference/") + mesh)
            .GetComponent<platform::SkinnedMesh>()
            ->SetBlendShapeWeight(0, 40.0f);
    }
    Run(kFrame);
    ExpectTear(0.0f, 0.0f);
    // The talking loop counts from the end of the first frame: 0 to 100 over 0.2 s and back, linearly.
    const double s = Now();
    // One loop takes 0.4 s, or eight frames of 25 each: 0.05 / 0.2 x 100 = 25 on the way up, and
    // 50 at 0.3 s on the way back. The audience's poses are pinned to one frame by the checks at
    // 0.45 and 0.5 s.
    Run(s + 1.0, {{s + 0.05, "a quarter up", [&] { EXPECT_NEAR(Face(), 25.0f, 0.01f); }},
                  {s + 0.2, "open", [&] { EXPECT_NEAR(Face(), 100.0f, 0.01f); }},
                  {s + 0.3, "half-way back", [&] { EXPECT_NEAR(Face(), 50.0f, 0.01f); }},
                  {s + 0.4, "closed", [&] { EXPECT_NEAR(Face(), 0.0f, 0.01f); }},
                  {s + 0.45, "no poses yet",
                   [&] {
                       EXPECT_FALSE(Member(0).GetBool("Try"));
                       EXPECT_FALSE(Member(2).GetBool("Try"));
                   }},
                  {s + 0.5, "poses 0.2 x k", [&] {
                       for (std::size_t k = 0; k < 3; ++k) {
                           // Member 0 gets the pose 0.2 x 0 = 0, which alone would hardly show
                           // that it was posed, so "Try" is checked as well. Member 2 gets 0.4.
                           EXPECT_TRUE(Member(k).GetBool("Try")) << k;
                           EXPECT_NEAR(Member(k).GetFloat("Pose"), 0.2f * static_cast<float>(k), 1e-6f) << k;
                       }
                   }}});
    EXPECT_TRUE(heard.empty()) << Listing();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConferenceTest, WinIsFalseAtOnceForTheSkirtAndOtherwiseFollowsTheFitAfterOneSecond) {
    struct Case {
        bool tight;
        bool skirt = false;
        bool firstFrame = false;
        bool afterOneSecond = false;
    };
    // Rows name just the fields that are true. Fitting trousers keep "Win" true, tight ones lose
    // it after the second, and a skirt has it false from the first frame whatever the fit.
    const Case cases[] = {{.tight = false, .firstFrame = true, .afterOneSecond = true},
                          {.tight = true, .firstFrame = true},
                          {.tight = false, .skirt = true},
                          {.tight = true, .skirt = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tight ? "tight" : "fitting") + (c.skirt ? " skirt" : " trousers"));
        GameKeys::kIsTight.Write(Store(), c.tight);
        GameKeys::kIsSkirtConference.Write(Store(), c.skirt);
        Load();
        // Times are taken relative to Now() because the loop loads the scene several times on one
        // engine, and a later case need not begin at time zero.
        Run(Now() + kFrame);
        const double s = Now();
        EXPECT_EQ(Customer().GetBool("Win"), c.firstFrame);
        Run(s + 1.5,
            {{s + 0.95, "before the second", [&] { EXPECT_EQ(Customer().GetBool("Win"), c.firstFrame); }},
             {s + 1.0, "after the second", [&] { EXPECT_EQ(Customer().GetBool("Win"), c.afterOneSecond); }}});
    }
}

TEST_F(ConferenceTest, AFittingOutfitStartsTheConfettiAndTheTalkingGoesOn) {
    Load();
    // Two seconds take the scene past its own start: with a first frame of 0.05 s, the poses come
    // at 0.55 s and the "Win" decision at 1.05 s. What follows then comes from the moment of
    // truth.
    Run(2.0);
    const double t = Now();
    TearCloth();
    EXPECT_TRUE(ConfettiShown());
    float before = 0.0f;
    // A frame moves the face by 25, and the turns at 0 and 100 fall on frame ends, so the step is
    // a full 25 at any point of the loop. The absolute value covers both directions.
    Run(t + 4.0, {{t + 1.0, "talking", [&] { before = Face(); }},
                  {t + 1.05, "still talking", [&] { EXPECT_NEAR(std::abs(Face() - before), 25.0f, 0.01f); }},
                  {t + 2.95, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
                  {t + 3.0, "panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    ExpectHeard({{t + 2.0, "Confetti"}, {t + 2.5, "Confetti"}, {t + 3.0, "LevelComplete"}});
    EXPECT_EQ(platform::Tween::CountOf(At("/Levels/L4/Conference")), 1) << "the talking loop";
    ExpectRigAt(kStagePose);
    ExpectTear(0.0f, 0.0f);
    EXPECT_FALSE(Any("Laugh"));
    EXPECT_TRUE(Customer().GetBool("Win"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConferenceTest, TheSkirtMakesTheAudienceLaughWithoutATearTightOrNot) {
    for (bool tight : {false, true}) {
        SCOPED_TRACE(tight ? "tight skirt" : "fitting skirt");
        GameKeys::kIsTight.Write(Store(), tight);
        GameKeys::kIsSkirtConference.Write(Store(), true);
        Load();
        Run(Now() + 2.0);
        // Sounds pile up over the cases of the loop, and ExpectHeard() compares the whole list, so
        // the previous case's sounds must go first.
        heard.clear();
        const double t = Now();
        TearCloth();
        // Read with no frame stepped since the call, so it is the weight at the moment of truth.
        // Finding the same weight 12 s later shows that the loop was stopped, not finished or
        // reset.
        const float talking = Face();
        // The laugh at 1.25 s starts both emoji effects, and they start again every 5 s, at 6.25
        // and 11.25 s. One playback lasts 1 s, hence the quiet checks one frame before each
        // restart.
        Run(t + 12.0, {{t + 1.2, "before the laugh",
                        [&] {
                            EXPECT_FALSE(Any("Laugh"));
                            EXPECT_FALSE(ConfettiShown());
                            EXPECT_TRUE(NoEmoji());
                        }},
                       {t + 1.25, "the audience laughs",
                        [&] {
                            EXPECT_TRUE(All("Laugh"));
                            // Layer 1 is the "Face" layer with the laughing state. Every member
                            // gets the "Laugh" trigger, but the layer is raised to full weight for
                            // index 2 alone.
                            EXPECT_FLOAT_EQ(Member(0).GetLayerWeight(1), 0.0f);
                            EXPECT_FLOAT_EQ(Member(1).GetLayerWeight(1), 0.0f);
                            EXPECT_FLOAT_EQ(Member(2).GetLayerWeight(1), 1.0f);
                            EXPECT_TRUE(ConfettiShown());
                            EXPECT_TRUE(Emoji());
                        }},
                       {t + 4.2, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
                       {t + 4.25, "panel", [&] { EXPECT_TRUE(PanelOpen()); }},
                       {t + 6.2, "emoji between rounds", [&] { EXPECT_TRUE(NoEmoji()); }},
                       {t + 6.25, "emoji again", [&] { EXPECT_TRUE(Emoji()); }},
                       {t + 11.2, "between rounds", [&] { EXPECT_TRUE(NoEmoji()); }},
                       {t + 11.25, "and again", [&] { EXPECT_TRUE(Emoji()); }}});
        // The ending counts from the laugh: 1.25 + 2 = 3.25 and 1.25 + 2.5 = 3.75 for the confetti
        // sounds, 1.25 + 3 = 4.25 for the panel. A fitting outfit has the same gaps from the call
        // itself.
        ExpectHeard({{t + 1.25, "PeopleLaugh"},
                     {t + 3.25, "Confetti"},
                     {t + 3.75, "Confetti"},
                     {t + 4.25, "LevelComplete"}});
        EXPECT_FLOAT_EQ(Face(), talking) << "the talking loop stopped where it was";
        ExpectTear(0.0f, 0.0f);
        ExpectRigAt(kStagePose);
        EXPECT_FALSE(Customer().GetBool("Hide"));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConferenceTest, ATightOutfitTearsSheHidesAManScreamsAndTheAudienceLaughs) {
    GameKeys::kIsTight.Write(Store(), true);
    Load();
    Run(2.0);
    const double t = Now();
    TearCloth();
    const float talking = Face();
    // The stages follow one another: camera to the close-up from 0.5 to 1.5 s, tear from 2.5 to
    // 3.0, hiding at 3.5, camera to the wide shot from 3.8 to 4.8, then the laugh. The sides tear
    // to 100 and the body to 50, so the 1.25 overshoot gives 125 and 62.5.
    Run(t + 10.0,
        {{t + 0.5, "camera still at the stage pose", [&] { ExpectRigAt(kStagePose); }},
         {t + 1.0, "half-way to the close-up",
          [&] { ExpectRigAt(Between(kStagePose, kCloseUp, kOutExpoHalf)); }},
         {t + 1.5, "close-up", [&] { ExpectRigAt(kCloseUp); }},
         {t + 2.5, "a second on, still whole", [&] { ExpectTear(0.0f, 0.0f); }},
         // easeOutElastic after a tenth of the tear: 2^-1 x sin(0.25 x 2 pi / 3) + 1 = 1.25; body at half.
         {t + 2.55, "the tear overshoots", [&] { ExpectTear(125.0f, 62.5f); }},
         {t + 3.0, "torn", [&] { ExpectTear(100.0f, 50.0f); }},
         {t + 3.45, "face held since the moment of truth",
          [&] {
              // The face stays frozen up to the frame before she hides. Its next move runs from 0
              // to 100 over 0.5 s, not from the frozen weight: a tenth of the way reads 10, where
              // a start at 25 would read 32.5.
              EXPECT_FLOAT_EQ(Face(), talking);
              EXPECT_FALSE(Customer().GetBool("Hide"));
          }},
         {t + 3.5, "she hides", [&] { EXPECT_TRUE(Customer().GetBool("Hide")); }},
         {t + 3.55, "her face a tenth of the way", [&] { EXPECT_NEAR(Face(), 10.0f, 0.01f); }},
         {t + 3.8, "close-up held", [&] { ExpectRigAt(kCloseUp); }},
         {t + 4.0, "her face done", [&] { EXPECT_NEAR(Face(), 100.0f, 0.01f); }},
         {t + 4.3, "half-way to the wide shot",
          [&] {
              ExpectRigAt(Between(kCloseUp, kWideShot, kOutExpoHalf));
              EXPECT_FALSE(Any("Laugh"));
          }},
         {t + 4.8, "wide shot; the audience laughs",
          [&] {
              ExpectRigAt(kWideShot);
              EXPECT_TRUE(All("Laugh"));
              EXPECT_FLOAT_EQ(Member(2).GetLayerWeight(1), 1.0f);
              EXPECT_TRUE(Emoji());
              EXPECT_TRUE(ConfettiShown());
          }},
         {t + 7.75, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
         {t + 7.8, "panel", [&] { EXPECT_TRUE(PanelOpen()); }},
         {t + 9.8, "emoji again", [&] { EXPECT_TRUE(Emoji()); }}});
    // The laugh comes at 4.8 s here, and the ending keeps its gaps: 6.8, 7.3 and 7.8 s.
    ExpectHeard({{t + 2.5, "ClothTear"},
                 {t + 3.5, "MaleScream"},
                 {t + 4.8, "PeopleLaugh"},
                 {t + 6.8, "Confetti"},
                 {t + 7.3, "Confetti"},
                 {t + 7.8, "LevelComplete"}});
    EXPECT_FALSE(Customer().GetBool("Win"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConferenceTest, ApplauseOnlyForAnOutfitThatIsNotTight) {
    struct Case {
        bool tight;
        bool skirt = false;
        bool claps = false;
    };
    const Case cases[] = {{.tight = false, .claps = true},
                          {.tight = false, .skirt = true, .claps = true},
                          {.tight = true},
                          {.tight = true, .skirt = true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tight ? "tight" : "fitting") + (c.skirt ? " skirt" : " trousers"));
        GameKeys::kIsTight.Write(Store(), c.tight);
        GameKeys::kIsSkirtConference.Write(Store(), c.skirt);
        Load();
        Run(Now() + 2.0);
        heard.clear();
        const double c0 = Now();
        Clapping();
        // Both checks are needed: with no applause expected, All() would also be false if just
        // some members clapped, and Any() rules that out.
        EXPECT_EQ(All("Clap"), c.claps);
        EXPECT_EQ(Any("Clap"), c.claps);
        Run(c0 + 5.0);
        if (c.claps) {
            // The members' trigger is set in the call itself, while the sound follows 0.35 s
            // later. The ending counts from the sound: 0.35 + 2, + 2.5 and + 3.
            ExpectHeard({{c0 + 0.35, "Clapping"},
                         {c0 + 2.35, "Confetti"},
                         {c0 + 2.85, "Confetti"},
                         {c0 + 3.35, "LevelComplete"}});
        } else {
            EXPECT_TRUE(heard.empty()) << Listing();
            EXPECT_FALSE(ConfettiShown());
        }
    }
}

TEST_F(ConferenceTest, ASmallAudienceAllLaughsAndNoLayerIsSwitched) {
    GameKeys::kIsSkirtConference.Write(Store(), true);
    // With two members there is no index 2, the one whose face layer is raised in the larger
    // audience. The laugh must still reach both, with no layer raised and no error logged.
    Load(ConferenceScene(2));
    Run(2.0);
    TearCloth();
    Run(Now() + 2.0);
    EXPECT_TRUE(All("Laugh"));
    EXPECT_FLOAT_EQ(Member(0).GetLayerWeight(1), 0.0f);
    EXPECT_FLOAT_EQ(Member(1).GetLayerWeight(1), 0.0f);
    EXPECT_NEAR(Member(1).GetFloat("Pose"), 0.2f, 1e-6f);
    EXPECT_EQ(CountHeard("PeopleLaugh"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ConferenceTest, TheCustomersAnimationCallsTheMomentOfTruthAndOnlyItsFirstCallCounts) {
    GameKeys::kIsSkirtConference.Write(Store(), true);
    // A looping clip that reaches its event every 2 s.
    Load(ConferenceScene(
        3, R"({"name": "Talk", "length": 2, "loop": true, "events": [{"time": 2, "method": "TearCloth"}]})"));
    // The clip starts in the first frame and reaches its event in the frame that ends 2 s later; what the
    // event starts counts from that frame's end.
    Run(kFrame);
    // The first frame has already played 0.05 s of the clip, so the event falls at 0.05 + 2.0 -
    // 0.05 = 2.0 s of game time.
    const double t = Now() + 2.0 - kFrame;
    // Ten more seconds let the looping clip reach its event again, first at t + 2. If that call
    // counted, a second "PeopleLaugh" would come at t + 3.25 and the list of four sounds would not
    // match.
    Run(t + 10.0);
    ExpectHeard({{t + 1.25, "PeopleLaugh"},
                 {t + 3.25, "Confetti"},
                 {t + 3.75, "Confetti"},
                 {t + 4.25, "LevelComplete"}});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
