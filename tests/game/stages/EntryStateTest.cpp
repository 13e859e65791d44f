/*
 * Drives the shop's entry stage through whole engine frames in a scene built from text, and checks
 * its timed opening, the results of outfit picks and the letter-by-letter text. A test first
 * writes the stored keys it needs, then calls Load, then changes fields, and only then runs the
 * first frame, because that frame starts the stage. Timed tests go on with StartStage and
 * RunUntil, which share one start time. Pick tests run a single frame and call SelectOutfit
 * directly, so they don't wait for the opening to play out.
 */
#include "game/stages/EntryState.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlurEffect.h"
#include "support/EngineListener.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

using platform::LogLevel;
using testing_support::ExpectNear;

namespace {

// At this step 0.5 s is 10 frames and the 2 s walk is 40, so the times checked below fall on frame
// ends.
constexpr float kFrame = 0.05f;

// The shop's managers and the entry stage: doors, the customer with her animator and face, the bubble,
// the outfit panel and its two entrance animations. Doors slide for 0.5 s, the walk lasts 2 s.
const char* kScene = R"({"objects": [
  {"include": "managers/audio.json"},
  {"include": "managers/rig.json"}, {"include": "managers/game-manager.json"}, {"include": "managers/ui.json"},
  {"name": "Levels", "children": [
      {"name": "Entry", "children": [
          {"name": "LeftDoor", "position": [-1, 0, 5]}, {"name": "RightDoor", "position": [1, 0, 5]},
          {"name": "Girl", "position": [0, 0, 10], "components": [
              {"type": "Animator", "fields": {"controller": {
                  "parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Win", "type": "Trigger"},
                                 {"name": "Angry", "type": "Trigger"}],
                  "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Win"}, {"name": "Angry"}],
                      "transitions": [
                          {"from": "any", "to": "Win", "conditions": [{"mode": "If", "parameter": "Win"}]},
                          {"from": "any", "to": "Angry", "conditions": [{"mode": "If", "parameter": "Angry"}]}]}]}}}],
           "children": [{"name": "Face", "components": [{"type": "SkinnedMesh"}]}]},
          {"name": "Bubble", "scale": [0, 0, 0], "children": [
              {"name": "Line", "components": [{"type": "Text", "fields": {"text": "I need a dress for my ", "fontSize": 9}}]}]},
          {"name": "Hearts", "components": [{"type": "ParticleEffect", "fields": {"playOnAwake": false}}]},
          {"name": "Panel", "active": false, "components": [
              {"type": "SimpleAnimation", "fields": {"playAutomatically": false, "clip": {"name": "Dress", "length": 1}}},
              {"type": "SimpleAnimation", "fields": {"playAutomatically": false, "clip": {"name": "DownWear", "length": 1}}}]},
          {"name": "WeddingGirl"},
          {"name": "Controller", "components": [{"type": "EntryState", "fields": {
              "leftDoor": "/Levels/Entry/LeftDoor", "rightDoor": "/Levels/Entry/RightDoor",
              "girlAnim": "/Levels/Entry/Girl#Animator", "dialogueImage": "/Levels/Entry/Bubble",
              "dialogue": "/Levels/Entry/Bubble/Line#Text", "heart": "/Levels/Entry/Hearts#ParticleEffect",
              "openDoor": 0.5, "moveGirl": 2, "face": "/Levels/Entry/Girl/Face#SkinnedMesh",
              "selectDressPanel": "/Levels/Entry/Panel", "weddingGirl": "/Levels/Entry/WeddingGirl"}}]}]},
      {"name": "L1"}, {"name": "L2"}, {"name": "L3"}, {"name": "L4"}]},
  {"include": "managers/poses.json"},
  {"name": "BlueWall"}, {"name": "PinkWall"}]})";

class EntryStateTest : public testing_support::SceneFixture {
protected:
    // Game time and "name:number" for each sound started. The number is the list's size before the
    // entry is added, so the first sound of a test ends in ":0".
    std::vector<std::pair<double, std::string>> heard;
    // Declared after `heard`, so it is destroyed first and its callback can't outlive the list it
    // writes to.
    testing_support::EngineListener listener;
    platform::LogCapture log;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>("Beep", 0.5f));
        listener.onSoundOf = [this](platform::AudioEvent event, const platform::Component& player) {
            // Only starts are recorded; other audio events would inflate the counts that Sounds
            // returns.
            if (event == platform::AudioEvent::Play) {
                heard.emplace_back(engine.GetTime().GameTime(),
                                   player.GetGameObject().Name() + ":" + std::to_string(heard.size()));
            }
        };
    }

    // Loads the scene without running a frame, which leaves room to change fields before the stage
    // starts. Tests with several cases call it once per case.
    void Load() {
        testing_support::LoadSceneText(engine, testing_support::SharedScenePath("entry-fixture.json"),
                                       kScene);
        // A path names the first component of a type, so the panel's second animation is handed over here.
        const auto panelAnimations = Panel().GetComponents<platform::SimpleAnimation>();
        // The order matters: [0] is the "Dress" clip and [1] is "DownWear", and the tests tell the
        // two entrances apart by these positions.
        Controller().animations.assign(panelAnimations.begin(), panelAnimations.end());
    }
    // This and the accessors below look their object up on every call, so nothing is kept from a
    // scene that a later Load replaces.
    EntryState& Controller() { return Get<EntryState>("/Levels/Entry/Controller"); }
    platform::GameObject& Panel() { return At("/Levels/Entry/Panel"); }
    platform::Animator& Girl() { return Get<platform::Animator>("/Levels/Entry/Girl"); }
    platform::Text& Line() { return Get<platform::Text>("/Levels/Entry/Bubble/Line"); }
    float Face(int shape) {
        return Get<platform::SkinnedMesh>("/Levels/Entry/Girl/Face").GetBlendShapeWeight(shape);
    }
    glm::vec3 Position(const std::string& path) { return At(path).GetTransform().Position(); }
    // The stage starts in the first frame; its times count from the end of that frame.
    void StartStage() {
        engine.Frame(kFrame);
        stageStart = engine.GetTime().GameTime();
    }
    // Runs until the stage's clock reads `seconds`.
    void RunUntil(double seconds) {
        // The small tolerance absorbs rounding in the summed frame times; without it a clock a
        // hair short of the target would run one frame too many. A time already passed runs no
        // frame, so calls must go forward in time.
        while (engine.GetTime().GameTime() - stageStart < seconds - 1e-6) {
            engine.Frame(kFrame);
        }
    }
    double stageStart = 0.0;
    // Counts starts by matching the beginning of each entry. The colon is part of the match, so
    // "Audio" doesn't also count an object whose name merely begins with it.
    int Sounds(const std::string& object) {
        return static_cast<int>(std::count_if(
            heard.begin(), heard.end(), [&](const auto& h) { return h.second.rfind(object + ":", 0) == 0; }));
    }
};

TEST_F(EntryStateTest, TheCustomerWalksInTalksAndThePanelGrowsIn) {
    Load();
    StartStage();
    EXPECT_TRUE(Girl().GetBool("Walk"));
    EXPECT_EQ(Line().text, "I need a dress for my Wedding")
        << "the occasion follows the opening words directly";
    // The scene has the panel switched off, so the stage itself must have switched it on, at zero
    // size, ready to grow later.
    EXPECT_TRUE(Panel().ActiveSelf());
    EXPECT_EQ(Panel().GetTransform().LocalScale(), glm::vec3(0.0f));

    RunUntil(0.5);
    // Each door slides 1.5 outwards: -1 - 1.5 = -2.5 on the left, 1 + 1.5 = 2.5 on the right.
    ExpectNear(Position("/Levels/Entry/LeftDoor"), {-2.5f, 0, 5}, 1e-4f, "left door open");
    ExpectNear(Position("/Levels/Entry/RightDoor"), {2.5f, 0, 5}, 1e-4f, "right door open");
    RunUntil(1.5);
    // Closing begins at 1 s and takes 0.5 s, so the left door is back at -2.5 + 1.5 = -1 just now.
    ExpectNear(Position("/Levels/Entry/LeftDoor"), {-1.0f, 0, 5}, 1e-4f, "closed again from where it stood");
    RunUntil(2.0);
    ExpectNear(Position("/Levels/Entry/Girl"), {0, 0, 10.0f - 12.15f}, 1e-4f, "walked 12.15 back");
    EXPECT_FALSE(Girl().GetBool("Walk"));
    RunUntil(2.75);
    EXPECT_NEAR(At("/Levels/Entry/Bubble").GetTransform().LocalScale().x, 0.5f, 1e-4f) << "bubble half grown";
    // One frame past 3 s, because a change that begins at 3 s needs a frame before its value
    // leaves zero.
    RunUntil(3.05);
    EXPECT_GT(Face(6), 0.0f) << "talking on the wedding's mouth shape";
    EXPECT_GT(At("/Rig/Camera").GetComponent<platform::BlurEffect>()->Strength(), 0.0f)
        << "the blur comes on";
    RunUntil(5.0);
    EXPECT_EQ(Face(6), 0.0f) << "the talk ends two seconds after it starts";
    EXPECT_FALSE(At("/Levels/Entry/WeddingGirl").ActiveSelf());
    RunUntil(5.2);
    // Together with the check at 5.0 this pins the moment she appears to a window of four frames.
    EXPECT_TRUE(At("/Levels/Entry/WeddingGirl").ActiveSelf());
    RunUntil(5.5);
    EXPECT_EQ(Panel().GetTransform().LocalScale(), glm::vec3(1.0f));
    auto animations = Panel().GetComponents<platform::SimpleAnimation>();
    EXPECT_FALSE(animations[0]->IsPlaying());
    RunUntil(6.0);
    EXPECT_TRUE(animations[0]->IsPlaying()) << "the dress panel's entrance, 0.5 s after it has grown";
    EXPECT_FALSE(animations[1]->IsPlaying());
}

TEST_F(EntryStateTest, DoorsSlowerThanASecondCloseFromWhereTheyAre) {
    Load();
    // Set before the first frame, since the stage starts its door movement there.
    Controller().openDoor = 2.0f;
    StartStage();
    // Closing takes the same 2 s as opening, so from 1 s it ends at 3 s.
    RunUntil(3.0);
    // The closing call runs in the frame that reaches 1 s, before that frame's tweens advance: the door
    // then stands where the 2 s opening put it at 0.95 s, -1 - 1.5 x 0.95 / 2 = -1.7125.
    EXPECT_NEAR(Position("/Levels/Entry/LeftDoor").x, -1.7125f + 1.5f, 1e-4f);
    EXPECT_GT(Position("/Levels/Entry/LeftDoor").x, -1.0f) << "ends past its starting place";
}

TEST_F(EntryStateTest, RightPicksEndTheStageWithConfettiAndTheSkirtIsRightEverywhere) {
    struct Case {
        int occasion;
        int index;
        // The expected value of the stored skirt flag after the pick; only index -1, the skirt,
        // sets it.
        bool skirtStored = false;
    };
    for (const Case& c :
         {Case{.occasion = 0, .index = 0}, Case{.occasion = 1, .index = 1}, Case{.occasion = 2, .index = 2},
          Case{.occasion = 0, .index = -1, .skirtStored = true},
          Case{.occasion = 2, .index = -1, .skirtStored = true}}) {
        SCOPED_TRACE("occasion " + std::to_string(c.occasion) + " pick " + std::to_string(c.index));
        GameKeys::kOccasionType.Write(engine.GetStore(), c.occasion);
        // The store outlives a Load, so the flag is reset here; otherwise one skirt case would
        // leak into the next.
        GameKeys::kIsSkirtConference.Write(engine.GetStore(), false);
        Load();
        engine.Frame(kFrame);
        Controller().SelectOutfit(c.index);
        // These checks follow the call with no frame between, so the pick must take effect at
        // once.
        EXPECT_TRUE(At("/Rig/Confetti").ActiveSelf());
        EXPECT_FALSE(At("/Levels/Entry/Bubble").ActiveSelf());
        EXPECT_FALSE(Panel().ActiveSelf());
        EXPECT_TRUE(At("/Levels/Entry/Hearts").GetComponent<platform::ParticleEffect>()->IsPlaying());
        EXPECT_EQ(GameKeys::kIsSkirtConference.Read(engine.GetStore()), c.skirtStored);
        // The Win trigger only becomes a state when the animator next advances, hence one more
        // frame.
        engine.Frame(kFrame);
        EXPECT_EQ(Girl().CurrentStateName(0), "Win");
        EXPECT_FALSE(At("/UI/Fail").ActiveSelf());
    }
}

TEST_F(EntryStateTest, TheConferenceOutfitAtAConferenceDoesNotClearAStoredSkirt) {
    GameKeys::kOccasionType.Write(engine.GetStore(), 2);
    // Starts from true, because from false a pick that cleared the flag would look the same as one
    // that left it alone.
    GameKeys::kIsSkirtConference.Write(engine.GetStore(), true);
    Load();
    engine.Frame(kFrame);
    Controller().SelectOutfit(2);
    EXPECT_TRUE(GameKeys::kIsSkirtConference.Read(engine.GetStore()));
}

TEST_F(EntryStateTest, AWrongPickExplainsItselfAndFailsTheLevel) {
    struct Case {
        int index;
        std::string text;
        float fontSize;
    };
    const Case cases[] = {
        {.index = 1, .text = "THIS IS NOT Wedding DRESS, \n IT IS FOR Party", .fontSize = 9.0f},
        {.index = 2, .text = "THIS IS NOT Wedding DRESS, \n IT IS FOR Conference", .fontSize = 6.6f},
        {.index = 3, .text = "THIS IS NOT Wedding DRESS, \n IT IS FOR Vacation", .fontSize = 6.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Reset for every case so that the log line reads "attempts :1" each time instead of
        // counting up.
        GameKeys::kAttempts.Write(engine.GetStore(), 0);
        Load();
        engine.Frame(kFrame);
        // Drops earlier messages, so the failure line found below must come from this pick.
        log.Clear();
        // `heard` keeps growing across the cases, so the sound is checked as a difference from
        // this count.
        const int gameOvers = Sounds("Audio");
        Controller().SelectOutfit(c.index);
        EXPECT_EQ(Line().text, c.text);
        EXPECT_FLOAT_EQ(Line().fontSize, c.fontSize);
        EXPECT_FALSE(Panel().ActiveSelf());
        EXPECT_TRUE(At("/Levels/Entry/Bubble").ActiveSelf()) << "the bubble stays with the new text";
        EXPECT_TRUE(At("/UI/Fail").ActiveSelf());
        EXPECT_EQ(Sounds("Audio"), gameOvers + 1) << "GameOver plays";
        EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelFailEvent:-1and attempts :1"));
        EXPECT_FALSE(At("/Rig/Confetti").ActiveSelf());
        engine.Frame(kFrame);
        EXPECT_EQ(Girl().CurrentStateName(0), "Angry");
    }
}

TEST_F(EntryStateTest, AtAnotherStageOnlyThePanelIsHidden) {
    GameKeys::kSewingState.Write(engine.GetStore(), 0);
    Load();
    // Has to come after Load, which brings in the manager, and before the first frame, in which
    // the stage looks at this value.
    GameManager::Require()._SewingState = SewingState::Cutting;
    StartStage();
    // Start ran with the stage at Cutting: nothing moved.
    EXPECT_FALSE(Panel().ActiveSelf());
    EXPECT_FALSE(Girl().GetBool("Walk"));
    // Long enough for the doors to have opened and closed and the walk to have ended, had they
    // started.
    RunUntil(3.0);
    ExpectNear(Position("/Levels/Entry/LeftDoor"), {-1, 0, 5}, 1e-4f, "doors still");
    ExpectNear(Position("/Levels/Entry/Girl"), {0, 0, 10}, 1e-4f, "customer still");
}

TEST_F(EntryStateTest, TheTypewriterPrintsOneCharacterEveryStepAndThenGrowsThePanel) {
    Load();
    EntryState& entry = Controller();
    entry.text = "Hi!";
    engine.Frame(kFrame);
    // The first frame has already written the opening line, and the typewriter appends to it.
    const std::string before = Line().text;
    // The first character appears within the call itself; the later ones each need a wait.
    entry.PrintText();
    EXPECT_EQ(Line().text, before + "H");
    engine.Frame(0.035f);
    EXPECT_EQ(Line().text, before + "Hi");
    engine.Frame(0.035f);
    EXPECT_EQ(Line().text, before + "Hi!");
    // The wait after "!" runs out here with nothing left to print, and the panel starts to grow.
    // The next 0.25 s brings it to half size. In all only about 0.36 s pass, well before the
    // stage's own opening would grow the panel.
    engine.Frame(0.035f);
    engine.Frame(0.25f);
    EXPECT_NEAR(Panel().GetTransform().LocalScale().x, 0.5f, 1e-3f) << "the panel grows after the last wait";
}

} // namespace
