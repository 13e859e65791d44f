// Tests of the conference scene: the start (whole outfit, talking loop, audience poses, the customer's
// "Win"), the fit, skirt and tear outcomes on their timelines, the applause, a small audience, and the
// moment of truth arriving through the customer's own animation.
#include "game/occasions/Conference.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
#include "platform/Tween.h"
#include "platform/TypeRegistry.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using platform::AudioEvent;
using platform::AudioSource;
using platform::Engine;
using platform::LogLevel;

namespace {

constexpr float kFrame = 0.05f;
constexpr double kHalfFrame = 0.025;
// easeOutExpo half-way through a move: 1 - 2^-5.
constexpr float kOutExpoHalf = 1.0f - 1.0f / 32.0f;

const glm::vec3 kStagePose{110.0f, 6.0f, 175.0f};
const glm::vec3 kCloseUp{118.3f, 3.483f, 187.971f};
const glm::vec3 kWideShot{117.9f, 5.19f, 181.4f};

const char* kSoundNames[] = {"ClothTear", "MaleScream",    "PeopleLaugh", "Clapping",
                             "Confetti",  "LevelComplete", "Unlock"};

// An object with an effect of one playback of 1 s, started only by the game.
std::string Effect(const std::string& name, bool active = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "ParticleEffect", "fields": {
        "playOnAwake": false, "looping": false, "duration": 1, "startLifetime": 1}}]})";
}

// The shop around the reveal stage: camera rig, game manager, screens, sounds, and the stage roots,
// with `scene` as the reveal stage's only child.
std::string Shop(const std::string& scene) {
    std::string sounds;
    for (const char* name : kSoundNames) {
        sounds += std::string(sounds.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "clip": ")" +
                  name + R"("})";
    }
    return R"({"objects": [
    {"name": "Rig", "components": [{"type": "MainCamera", "fields": {
        "blurSettings": "/Rig/Camera#BlurEffect", "blurSource": "/Rig/Camera#BlurSource",
        "confetti": "/Rig/Confetti"}}],
     "children": [{"name": "Camera", "components": [{"type": "Camera"}, {"type": "BlurEffect"},
                                                    {"type": "BlurSource"}]},
                  )" +
           Effect("Confetti", false) + R"(]},
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "mainCamera": "/Rig/Camera", "levels": "/Levels",
        "CamPos": ["/Poses/P0", "/Poses/P1", "/Poses/P2", "/Poses/P3", "/Poses/P4"],
        "blueWall": "/BlueWall", "pinkWall": "/PinkWall"}}]},
    {"name": "UI", "components": [{"type": "UIManager", "fields": {
        "tapToStartButton": "/UI/TapToStart", "moneyText": "/UI/Money", "money": "/UI/Money",
        "levelCompletePanel": "/UI/Complete", "rewardPopup": "/UI/Complete/Reward",
        "nextButton": "/UI/Complete/Next", "moneyBurstParent": "/UI/Complete/Bursts",
        "unlockItem": ["/UI/Complete/Unlock0", "/UI/Complete/Unlock1"]}}],
     "children": [{"name": "TapToStart"}, {"name": "Money", "components": [{"type": "Text"}]},
                  {"name": "Complete", "active": false, "children": [
                      {"name": "Reward", "active": false}, {"name": "Next", "active": false},
                      {"name": "Bursts", "active": false}, {"name": "Unlock0", "active": false},
                      {"name": "Unlock1", "active": false}]}]},
    {"name": "Audio", "components": [{"type": "AudioManager", "fields": {"sounds": [)" +
           sounds + R"(]}}]},
    {"name": "Levels", "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}, {"name": "L3"},
                                    {"name": "L4", "children": [)" +
           scene + R"(]}]},
    {"name": "Poses", "children": [{"name": "P0"}, {"name": "P1"}, {"name": "P2"}, {"name": "P3"},
                                   {"name": "P4", "position": [110, 6, 175]}]},
    {"name": "BlueWall"}, {"name": "PinkWall"}]})";
}

// The conference: the customer's animator carries the scene component, so her clip's events reach it.
// `audience` members sit under People; `customerClip` is her base layer's one clip, none by default.
// "Win" starts true, so that setting it false shows.
std::string ConferenceScene(int audience = 3, const std::string& customerClip = "") {
    const std::string layers = customerClip.empty() ? "" : R"(, "layers": [{"name": "Base",
        "states": [{"name": "Talk", "clip": "Talk"}]}])";
    const std::string clips = customerClip.empty() ? "" : R"(, "clips": [)" + customerClip + "]";
    std::string people;
    std::string members;
    for (int k = 0; k < audience; ++k) {
        const std::string name = "M" + std::to_string(k);
        members += std::string(k == 0 ? "" : ", ") + R"("/Levels/L4/Conference/People/)" + name + R"(")";
        people += std::string(k == 0 ? "" : ", ") + R"({"name": ")" + name +
                  R"(", "components": [{"type": "Animator", "fields": {"controller": {
            "parameters": [{"name": "Try", "type": "Bool"}, {"name": "Pose", "type": "Float"},
                           {"name": "Laugh", "type": "Trigger"}, {"name": "Clap", "type": "Trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Sit"}]},
                       {"name": "Face", "states": [{"name": "Laughing"}]}]}}}]})";
    }
    return R"({"name": "Conference", "components": [
        {"type": "Animator", "fields": {"controller": {"parameters": [
            {"name": "Win", "type": "Bool", "defaultBool": true}, {"name": "Hide", "type": "Trigger"}])" +
           layers + "}" + clips + R"(}},
        {"type": "Conference", "fields": {
            "anim": "/Levels/L4/Conference", "peopleAnim": [)" +
           members + R"(],
            "left": "/Levels/L4/Conference/Left", "right": "/Levels/L4/Conference/Right",
            "body": "/Levels/L4/Conference/Body", "face": "/Levels/L4/Conference/Face",
            "sad": "/Levels/L4/Conference/Sad", "peopleEmoji": "/Levels/L4/Conference/PeopleEmoji"}}],
     "children": [
        {"name": "People", "children": [)" +
           people + R"(]},
        {"name": "Left", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Right", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Body", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Face", "components": [{"type": "SkinnedMesh"}]},
        )" +
           Effect("Sad") + ", " + Effect("PeopleEmoji") + "]}";
}

struct Heard {
    double at;
    std::string name;
};

// A check due at a moment of the timeline.
struct Step {
    double at;
    std::string what;
    std::function<void()> check;
};

class ConferenceTest : public ::testing::Test {
protected:
    // Declared before the engine, which still stops the players when it goes.
    std::vector<Heard> heard;
    Engine engine;
    platform::LogCapture log;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        for (const char* name : kSoundNames) {
            engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>(name, 0.5f));
        }
        AudioSource::SetObserver([this](const AudioSource& source, AudioEvent event) {
            if (event == AudioEvent::Play) {
                heard.push_back({Now(), source.clip->Name()});
            }
        });
        Store().SetInt("SewingState", 4);
        Store().SetInt("OccasionType", 2);
    }

    platform::KeyValueStore& Store() { return engine.GetStore(); }
    double Now() { return engine.GetTime().GameTime(); }

    void Load(const std::string& scene = ConferenceScene()) {
        const platform::SceneFile file = platform::SceneFile::Parse("conference-fixture.json", Shop(scene));
        engine.GetSceneManager().Register("conference", [file](platform::Scene& s) { file.Build(s); });
        engine.GetSceneManager().Load("conference");
        platform::GameObject* object = engine.ActiveScene().FindPath("/Levels/L4/Conference");
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<Conference>(), nullptr);
    }
    Conference& Scene() { return *At("/Levels/L4/Conference").GetComponent<Conference>(); }
    platform::GameObject& At(const std::string& path) { return *engine.ActiveScene().FindPath(path); }

    // Steps frames until `until`, running each step's check right after the frame that ends at its time.
    void Run(double until, const std::vector<Step>& steps = {}) {
        std::vector<bool> done(steps.size(), false);
        while (Now() < until - kHalfFrame) {
            engine.Frame(kFrame);
            for (std::size_t i = 0; i < steps.size(); ++i) {
                if (!done[i] && std::abs(Now() - steps[i].at) < kHalfFrame) {
                    done[i] = true;
                    SCOPED_TRACE(steps[i].what + " at " + std::to_string(steps[i].at));
                    steps[i].check();
                }
            }
        }
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_TRUE(done[i]) << steps[i].what << " was never reached";
        }
    }
    // The moment of truth, as the scene's animation event calls it.
    void TearCloth() {
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Conference"), "TearCloth", std::nullopt));
    }

    void ExpectHeard(const std::vector<Heard>& expected) {
        ASSERT_EQ(heard.size(), expected.size()) << Listing();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(heard[i].name, expected[i].name) << "sound " << i << "\n" << Listing();
            EXPECT_NEAR(heard[i].at, expected[i].at, 1e-3) << heard[i].name;
        }
    }
    std::string Listing() const {
        std::string text;
        for (const Heard& h : heard) {
            text += std::to_string(h.at) + " " + h.name + "\n";
        }
        return text;
    }
    int CountHeard(const std::string& name) const {
        int count = 0;
        for (const Heard& h : heard) {
            count += h.name == name ? 1 : 0;
        }
        return count;
    }

    platform::Animator& Customer() { return *Scene().anim; }
    platform::Animator& Member(std::size_t k) { return *Scene().peopleAnim.at(k); }
    glm::vec3 RigPosition() { return MainCamera::Require().GetTransform().Position(); }
    float Face() { return Scene().face->GetBlendShapeWeight(1); }
    // Blend shape 0 of left and right, and of body.
    void ExpectTear(float sides, float body) {
        EXPECT_NEAR(Scene().left->GetBlendShapeWeight(0), sides, 0.01f);
        EXPECT_NEAR(Scene().right->GetBlendShapeWeight(0), sides, 0.01f);
        EXPECT_NEAR(Scene().body->GetBlendShapeWeight(0), body, 0.01f);
    }
    // Whether every audience member has `trigger` set.
    bool All(const char* trigger) {
        for (std::size_t k = 0; k < Scene().peopleAnim.size(); ++k) {
            if (!Member(k).GetBool(trigger)) {
                return false;
            }
        }
        return true;
    }
    bool Any(const char* trigger) {
        for (std::size_t k = 0; k < Scene().peopleAnim.size(); ++k) {
            if (Member(k).GetBool(trigger)) {
                return true;
            }
        }
        return false;
    }
    bool Emoji() { return Scene().sad->IsEmitting() && Scene().peopleEmoji->IsEmitting(); }
    bool NoEmoji() { return !Scene().sad->IsEmitting() && !Scene().peopleEmoji->IsEmitting(); }
    void Clapping() {
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Conference"), "Clapping", std::nullopt));
    }
    bool PanelOpen() { return At("/UI/Complete").ActiveSelf(); }
    bool ConfettiShown() { return At("/Rig/Confetti").ActiveSelf(); }
    void ExpectRigAt(glm::vec3 expected) {
        const glm::vec3 rig = RigPosition();
        EXPECT_NEAR(rig.x, expected.x, 1e-3f);
        EXPECT_NEAR(rig.y, expected.y, 1e-3f);
        EXPECT_NEAR(rig.z, expected.z, 1e-3f);
    }
    static glm::vec3 Between(glm::vec3 from, glm::vec3 to, float fraction) {
        return from + (to - from) * fraction;
    }
};

TEST_F(ConferenceTest, TheSceneStartsWholeTalkingAndPosesTheAudience) {
    Load();
    for (const char* mesh : {"Left", "Right", "Body"}) {
        At(std::string("/Levels/L4/Conference/") + mesh)
            .GetComponent<platform::SkinnedMesh>()
            ->SetBlendShapeWeight(0, 40.0f);
    }
    Run(kFrame);
    ExpectTear(0.0f, 0.0f);
    // The talking loop counts from the end of the first frame: 0 to 100 over 0.2 s and back, linearly.
    const double s = Now();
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
        bool skirt;
        bool firstFrame;
        bool afterOneSecond;
    };
    const Case cases[] = {{false, false, true, true},
                          {true, false, true, false},
                          {false, true, false, false},
                          {true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tight ? "tight" : "fitting") + (c.skirt ? " skirt" : " trousers"));
        Store().SetBool("IsTight", c.tight);
        Store().SetBool("IsSkirtConference", c.skirt);
        Load();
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
    Run(2.0);
    const double t = Now();
    TearCloth();
    EXPECT_TRUE(ConfettiShown());
    float before = 0.0f;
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
        Store().SetBool("IsTight", tight);
        Store().SetBool("IsSkirtConference", true);
        Load();
        Run(Now() + 2.0);
        heard.clear();
        const double t = Now();
        TearCloth();
        const float talking = Face();
        Run(t + 12.0, {{t + 1.2, "before the laugh",
                        [&] {
                            EXPECT_FALSE(Any("Laugh"));
                            EXPECT_FALSE(ConfettiShown());
                            EXPECT_TRUE(NoEmoji());
                        }},
                       {t + 1.25, "the audience laughs",
                        [&] {
                            EXPECT_TRUE(All("Laugh"));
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
    Store().SetBool("IsTight", true);
    Load();
    Run(2.0);
    const double t = Now();
    TearCloth();
    const float talking = Face();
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
        bool skirt;
        bool claps;
    };
    const Case cases[] = {
        {false, false, true}, {false, true, true}, {true, false, false}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tight ? "tight" : "fitting") + (c.skirt ? " skirt" : " trousers"));
        Store().SetBool("IsTight", c.tight);
        Store().SetBool("IsSkirtConference", c.skirt);
        Load();
        Run(Now() + 2.0);
        heard.clear();
        const double c0 = Now();
        Clapping();
        EXPECT_EQ(All("Clap"), c.claps);
        EXPECT_EQ(Any("Clap"), c.claps);
        Run(c0 + 5.0);
        if (c.claps) {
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
    Store().SetBool("IsSkirtConference", true);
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
    Store().SetBool("IsSkirtConference", true);
    // A looping clip that reaches its event every 2 s.
    Load(ConferenceScene(
        3, R"({"name": "Talk", "length": 2, "loop": true, "events": [{"time": 2, "method": "TearCloth"}]})"));
    // The clip starts in the first frame and reaches its event in the frame that ends 2 s later; what the
    // event starts counts from that frame's end.
    Run(kFrame);
    const double t = Now() + 2.0 - kFrame;
    Run(t + 10.0);
    ExpectHeard({{t + 1.25, "PeopleLaugh"},
                 {t + 3.25, "Confetti"},
                 {t + 3.75, "Confetti"},
                 {t + 4.25, "LevelComplete"}});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
