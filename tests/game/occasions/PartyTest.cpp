// Tests of the party scene: nothing at the start, the fit outcome's hearts and confetti, the tear
// outcome's timeline (camera moves, tear, faces, laugh, anger, smoke, kick) that waits for the kick to
// land, the kick landing, the verdict read at the moment of truth, and the kick arriving through the
// girl's own kick clip.
#include "game/occasions/Party.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/SceneFile.h"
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
const glm::vec3 kCloseUp{117.71f, 4.02f, 183.84f};
const glm::vec3 kWideShot{117.9f, 5.19f, 181.4f};

const char* kSoundNames[] = {"ClothTear", "Laugh",    "FemaleAngry",   "Kick",
                             "KickPain",  "Confetti", "LevelComplete", "Unlock"};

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

// The party: the girl's animator carries the scene component, so her clips' events reach it. With
// `kickClip` her "Kick" trigger plays a kick whose event lands it half a second in.
std::string PartyScene(bool kickClip = false) {
    const std::string kick = !kickClip ? "" : R"(, "layers": [{"name": "Base",
            "states": [{"name": "Stand"}, {"name": "Kicking", "clip": "Kick"}],
            "transitions": [{"from": "any", "to": "Kicking",
                             "conditions": [{"mode": "If", "parameter": "Kick"}]}]}]},
        "clips": [{"name": "Kick", "length": 1, "events": [{"time": 0.5, "method": "Kick"}]}])";
    return R"({"name": "Party", "components": [
        {"type": "Animator", "fields": {"controller": {"parameters": [
            {"name": "Idle", "type": "Bool"}, {"name": "Angry", "type": "Trigger"},
            {"name": "Kick", "type": "Trigger"}])" +
           (kickClip ? kick : "}") + R"(}},
        {"type": "Party", "fields": {
            "anim": "/Levels/L4/Party", "boyAnimator": "/Levels/L4/Party/Boy",
            "left": "/Levels/L4/Party/Left", "right": "/Levels/L4/Party/Right",
            "body": "/Levels/L4/Party/Body", "face": "/Levels/L4/Party/Face",
            "boyFace": "/Levels/L4/Party/BoyFace", "angry": "/Levels/L4/Party/Angry",
            "laugh": "/Levels/L4/Party/Laugh", "earSmoke": "/Levels/L4/Party/EarSmoke",
            "girlHeart": "/Levels/L4/Party/GirlHeart", "boyHeart": "/Levels/L4/Party/BoyHeart"}}],
     "children": [
        {"name": "Boy", "components": [{"type": "Animator", "fields": {"controller": {
            "parameters": [{"name": "Laugh", "type": "Bool"}, {"name": "Kick", "type": "Bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Stand"}]},
                       {"name": "Face", "states": [{"name": "Laughing"}]}]}}}]},
        {"name": "Left", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Right", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Body", "components": [{"type": "SkinnedMesh"}]},
        {"name": "Face", "components": [{"type": "SkinnedMesh"}]},
        {"name": "BoyFace", "components": [{"type": "SkinnedMesh"}]},
        )" +
           Effect("Angry") + ", " + Effect("Laugh") + ", " + Effect("EarSmoke") + ", " + Effect("GirlHeart") +
           ", " + Effect("BoyHeart") + "]}";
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

class PartyTest : public ::testing::Test {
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
        Store().SetInt("OccasionType", 1);
    }

    platform::KeyValueStore& Store() { return engine.GetStore(); }
    double Now() { return engine.GetTime().GameTime(); }

    void Load(const std::string& scene = PartyScene()) {
        const platform::SceneFile file = platform::SceneFile::Parse("party-fixture.json", Shop(scene));
        engine.GetSceneManager().Register("party", [file](platform::Scene& s) { file.Build(s); });
        engine.GetSceneManager().Load("party");
        platform::GameObject* object = engine.ActiveScene().FindPath("/Levels/L4/Party");
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetComponent<Party>(), nullptr);
    }
    Party& Scene() { return *At("/Levels/L4/Party").GetComponent<Party>(); }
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
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Party"), "TearCloth", std::nullopt));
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

    platform::Animator& Girl() { return *Scene().anim; }
    platform::Animator& Boy() { return *Scene().boyAnimator; }
    glm::vec3 RigPosition() { return MainCamera::Require().GetTransform().Position(); }
    // Her reaction shape, his reaction shape and his laughing layer.
    void ExpectFaces(float girl, float boy, float layer) {
        EXPECT_NEAR(Scene().face->GetBlendShapeWeight(0), girl, 0.01f);
        EXPECT_NEAR(Scene().boyFace->GetBlendShapeWeight(2), boy, 0.01f);
        EXPECT_NEAR(Boy().GetLayerWeight(1), layer, 1e-4f);
    }
    // The kick landing, as the girl's kick clip calls it.
    void Kick() { ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Party"), "Kick", std::nullopt)); }
    bool PanelOpen() { return At("/UI/Complete").ActiveSelf(); }
    bool ConfettiShown() { return At("/Rig/Confetti").ActiveSelf(); }
    std::vector<float> Dress() {
        return {Scene().left->GetBlendShapeWeight(0), Scene().right->GetBlendShapeWeight(0),
                Scene().body->GetBlendShapeWeight(0)};
    }
    void ExpectDress(float weight) {
        for (float w : Dress()) {
            EXPECT_NEAR(w, weight, 0.01f);
        }
    }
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

TEST_F(PartyTest, NothingHappensUntilTheMomentOfTruth) {
    Store().SetBool("IsTight", true);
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
    ExpectHeard({{t + 4.5, "Confetti"}, {t + 5.0, "Confetti"}, {t + 5.5, "LevelComplete"}});
    ExpectRigAt(kStagePose);
    ExpectDress(0.0f);
    ExpectFaces(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Boy().GetBool("Laugh"));
    EXPECT_FALSE(Girl().GetBool("Angry"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PartyTest, ATightDressTearsHeLaughsSheGetsAngryAndKicksAndTheOrderWaitsForTheKick) {
    Store().SetBool("IsTight", true);
    Load();
    Run(1.0);
    const double t = Now();
    TearCloth();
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
    ExpectHeard({{t + 1.0, "ClothTear"}, {t + 3.0, "Laugh"}, {t + 5.0, "FemaleAngry"}, {t + 7.25, "Kick"}});
    EXPECT_FALSE(ConfettiShown()) << "without the kick landing the order does not end";
    EXPECT_FALSE(PanelOpen());
    EXPECT_FALSE(Boy().GetBool("Kick"));

    heard.clear();
    const double k = Now();
    Kick();
    EXPECT_TRUE(Boy().GetBool("Kick"));
    ExpectFaces(100.0f, 0.0f, 0.0f);
    EXPECT_TRUE(ConfettiShown());
    Run(k + 6.0, {{k + 3.95, "panel waits", [&] { EXPECT_FALSE(PanelOpen()); }},
                  {k + 4.0, "panel", [&] { EXPECT_TRUE(PanelOpen()); }}});
    ExpectHeard({{k, "KickPain"}, {k + 3.0, "Confetti"}, {k + 3.5, "Confetti"}, {k + 4.0, "LevelComplete"}});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(PartyTest, TheVerdictIsReadAtTheMomentOfTruth) {
    struct Case {
        bool atStart;
        bool atTruth;
        const char* expected;
    };
    const Case cases[] = {{false, true, "ClothTear"}, {true, false, "Confetti"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("at truth ") + (c.atTruth ? "tight" : "fitting"));
        Store().SetBool("IsTight", c.atStart);
        Load();
        Run(Now() + 1.5);
        heard.clear();
        Store().SetBool("IsTight", c.atTruth);
        TearCloth();
        Run(Now() + 6.0);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front().name, c.expected);
        EXPECT_EQ(CountHeard("ClothTear"), c.atTruth ? 1 : 0);
    }
}

TEST_F(PartyTest, TheFaceHandlerSetsBothFacesAndHisLayerBelowTheThreshold) {
    struct Case {
        double value;
        float layer;
    };
    // The layer takes value / 100 only below 0.81; otherwise it keeps the weight it had.
    const Case cases[] = {{50, 0.5f}, {80.9, 0.809f}, {81, 0.809f}, {85, 0.809f}, {100, 0.809f}, {30, 0.3f}};
    Load();
    Run(0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE("value " + std::to_string(c.value));
        ASSERT_TRUE(platform::TypeRegistry::Invoke(At("/Levels/L4/Party"), "UpdateFace", c.value));
        ExpectFaces(static_cast<float>(c.value), static_cast<float>(c.value), c.layer);
    }
}

TEST_F(PartyTest, TheGirlsKickClipLandsTheKickOnce) {
    Store().SetBool("IsTight", true);
    Load(PartyScene(true));
    Run(1.0);
    const double t = Now();
    TearCloth();
    // The trigger set at t + 7 starts the kick in the next frame; its event is half a second into it.
    const double k = t + 7.0 + kFrame + 0.5 - kFrame;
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

    Kick();
    Run(Now() + 6.0);
    EXPECT_EQ(CountHeard("KickPain"), 1) << "a kick lands once";
    EXPECT_EQ(CountHeard("LevelComplete"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
