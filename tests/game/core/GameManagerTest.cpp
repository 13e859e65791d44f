/*
 * Checks GameManager from outside, through a scene built from text: a test writes progress to the
 * engine's store, loads the scene, then reads the outcome from active flags, transforms, static
 * fields, the store and the log. Keys that choose the opening stage and occasion must be written
 * before Load(), because loading runs the set-up that reads them. The store outlives a load, so a
 * second Load() in the same test sees what the first one wrote back. A restart of the scene shows
 * only after engine.Frame(), and the manager must then be fetched again through Instance().
 */
#include "game/core/GameManager.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>
#include <limits>

using platform::LogLevel;

namespace {

// The shop's skeleton: rig with its camera, the manager, five roots, five poses, two walls.
const char* kShop = R"({"objects": [
    {"name": "Rig", "components": [{"type": "MainCamera", "fields": {"blurSource": "/Rig/Camera#BlurSource",
        "blurSettings": "/Rig/Camera#BlurEffect"}}],
     "children": [{"name": "Camera", "active": false, "components": [
        {"type": "Camera", "fields": {"backgroundColor": [0.5, 0.5, 0.5, 1]}}, {"type": "BlurSource"},
        {"type": "BlurEffect"}]}]},
    {"include": "managers/game-manager.json"},
    {"name": "Levels", "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}, {"name": "L3"}, {"name": "L4"}]},
    {"name": "Poses", "children": [
        {"name": "P0", "position": [0, 1, 0], "rotation": [10, 0, 0]},
        {"name": "P1", "position": [0, 2, 0], "rotation": [20, 0, 0]},
        {"name": "P2", "position": [0, 3, 0], "rotation": [30, 0, 0]},
        {"name": "P3", "position": [0, 4, 0], "rotation": [40, 0, 0]},
        {"name": "P4", "position": [0, 5, 0], "rotation": [50, 0, 0]}]},
    {"name": "BlueWall", "active": false}, {"name": "PinkWall"}]})";

// GoogleTest builds a new fixture object for each test, but the static fields of GameManager live
// on between tests and loads, so a test must not count on their starting value.
class GameManagerTest : public testing_support::SceneFixture {
protected:
    // Collects messages from the start of the test; tests that count or rule out messages after
    // earlier work call Clear() first.
    platform::LogCapture log;

    // Runs once before the first test of the suite, because the scene text names its components by
    // type.
    static void SetUpTestSuite() { RegisterGameTypes(); }

    platform::KeyValueStore& Store() { return engine.GetStore(); }
    // Returns nothing because ASSERT_NE may only be used in a void function. No frame is run here,
    // so checks made straight after it see the work of loading alone.
    void Load() {
        testing_support::LoadSceneText(engine, testing_support::SharedScenePath("shop-fixture.json"), kShop);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    // Which stage roots are active, as a string of 0s and 1s.
    std::string ActiveRoots() {
        // Character i stands for root Li, so "00100" means that L2 is active and the other four
        // are not.
        std::string roots;
        for (int i = 0; i < 5; ++i) {
            roots += At("/Levels/L" + std::to_string(i)).ActiveSelf() ? '1' : '0';
        }
        return roots;
    }
    // Pose Pn lies at height n + 1, so the y of this position tells which stage's pose the rig
    // took: y 3 is stage 2.
    glm::vec3 RigPosition() { return MainCamera::Instance()->GetTransform().Position(); }
    glm::vec4 Background() { return Get<platform::Camera>("/Rig/Camera").backgroundColor; }
    bool BlurSourceOn() { return Get<platform::BlurSource>("/Rig/Camera").Enabled(); }
};

// Nothing is written to the store here, so every value checked is the default for a missing key.
TEST_F(GameManagerTest, AFreshStartShowsTheEntryOfAWedding) {
    Load();
    GameManager& manager = *GameManager::Instance();
    EXPECT_EQ(ActiveRoots(), "10000");
    EXPECT_EQ(RigPosition(), glm::vec3(0, 1, 0));
    // The angle is worked back from a rotation, which rounds, so it gets a tolerance while the
    // position is compared exactly.
    EXPECT_NEAR(MainCamera::Instance()->GetTransform().EulerAngles().x, 10.0f, 1e-3f);
    EXPECT_TRUE(BlurSourceOn());
    // The scene text starts with the blue wall off and the pink one on, the reverse of what is
    // expected, so both checks fail unless the set-up switches the walls.
    EXPECT_TRUE(At("/BlueWall").ActiveSelf());
    EXPECT_FALSE(At("/PinkWall").ActiveSelf());
    EXPECT_TRUE(At("/Rig/Camera").ActiveSelf()) << "the main camera is switched on";
    EXPECT_FALSE(At("/Poses/P0").ActiveSelf()) << "poses are markers only";
    EXPECT_EQ(manager._SewingState, SewingState::Entry);
    EXPECT_EQ(manager._OccasionType, OccasionType::Wedding);
    EXPECT_EQ(GameManager::levelCounter, 1);
    EXPECT_EQ(GameManager::attempts, 0);
    EXPECT_FALSE(GameManager::isDownWear);
    EXPECT_EQ(engine.GetTime().TargetFrameRate(), 90);
    EXPECT_EQ(engine.GetTime().VSyncCount(), 0);
    // The dash belongs to the message text and is not a minus sign: this is level 1, the same
    // number as levelCounter.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelStartEvent:-1"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(GameManagerTest, StoredProgressChoosesStageOccasionAndBackdrop) {
    // The flags default to false, so a row names only what is on, and everything it leaves out is
    // checked to be off.
    struct Case {
        int stage;
        int occasion;
        std::string roots;
        bool blue = false;
        bool pink = false;
        bool downWear = false;
        bool blackBackground = false;
        bool blurSource = false;
    };
    const Case cases[] = {
        // The party's outfit scene is dark; a wedding keeps the scene colour; only the last stage goes dark.
        {.stage = 4, .occasion = 1, .roots = "00001", .pink = true, .blackBackground = true},
        {.stage = 4, .occasion = 0, .roots = "00001", .blue = true},
        {.stage = 2, .occasion = 1, .roots = "00100", .pink = true},
        // The conference's outfit is for the lower body.
        {.stage = 1, .occasion = 2, .roots = "01000", .blue = true, .downWear = true},
        {.stage = 0, .occasion = 0, .roots = "10000", .blue = true, .blurSource = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " occasion " + std::to_string(c.occasion));
        // Both keys go in before Load(); written afterwards, they would not affect this round's
        // set-up.
        GameKeys::kSewingState.Write(Store(), c.stage);
        GameKeys::kOccasionType.Write(Store(), c.occasion);
        Load();
        EXPECT_EQ(ActiveRoots(), c.roots);
        EXPECT_EQ(RigPosition(), glm::vec3(0, static_cast<float>(c.stage + 1), 0));
        EXPECT_EQ(At("/BlueWall").ActiveSelf(), c.blue);
        EXPECT_EQ(At("/PinkWall").ActiveSelf(), c.pink);
        // The flag is static and keeps its value across loads. The conference row sets it and the
        // wedding row after it expects false, so the set-up must clear it as well as set it.
        EXPECT_EQ(GameManager::isDownWear, c.downWear);
        // The scene's own colour is a mid grey, so black can only come from the set-up. Comparing
        // two bools also fails a row that goes dark when it should not.
        EXPECT_EQ(Background() == platform::colors::kBlack, c.blackBackground);
        EXPECT_EQ(BlurSourceOn(), c.blurSource);
    }
}

TEST_F(GameManagerTest, AnOccasionWithoutScenesIsReportedOncePlaysTheWeddingAndRotatesOn) {
    // The vacation has no scenes; 4 is where a stored vacation used to advance to.
    const int stored[] = {3, 4, 99, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (const int occasion : stored) {
        SCOPED_TRACE("occasion " + std::to_string(occasion));
        // Set to true first, so that the false expected below proves the load cleared it.
        GameManager::isDownWear = true;
        GameKeys::kOccasionType.Write(Store(), occasion);
        // Cleared once per value and not again before the second Load(), so the count of 1 at the
        // end covers both loads.
        log.Clear();
        Load();
        GameManager& manager = *GameManager::Instance();
        EXPECT_EQ(manager._OccasionType, OccasionType::Wedding);
        EXPECT_TRUE(At("/BlueWall").ActiveSelf());
        EXPECT_FALSE(At("/PinkWall").ActiveSelf());
        EXPECT_FALSE(GameManager::isDownWear) << "the wedding's outfits are shown";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored OccasionType " + std::to_string(occasion) +
                                                        " cannot be played; using 0 instead."));
        EXPECT_EQ(GameKeys::kOccasionType.Read(Store()), 0) << "the wedding is stored in its place";

        // The step starts from the 0 now in the store, not from the rejected value, so even the
        // largest int leads to 1.
        manager.ChangeOccasion();
        EXPECT_EQ(GameKeys::kOccasionType.Read(Store()), 1) << "the party follows the wedding played";
        Load();
        EXPECT_EQ(GameManager::Instance()->_OccasionType, OccasionType::Party);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(GameManagerTest, AStageTheSceneCannotShowIsReportedOnceAndStartsAtTheEntry) {
    // The fixture has five roots and five poses: stages 0 to 4.
    const int stored[] = {5, 9, -1, std::numeric_limits<int>::max()};
    for (const int stage : stored) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        GameKeys::kSewingState.Write(Store(), stage);
        log.Clear();
        Load();
        EXPECT_EQ(ActiveRoots(), "10000");
        EXPECT_EQ(RigPosition(), glm::vec3(0, 1, 0));
        EXPECT_EQ(GameManager::Instance()->_SewingState, SewingState::Entry);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Stored SewingState " + std::to_string(stage) +
                                                        " cannot be played; using 0 instead."));
        EXPECT_EQ(GameKeys::kSewingState.Read(Store()), 0);
        // The stage change reads the store again; it finds the 0 written back by the load, so no
        // second warning appears.
        GameManager::Instance()->ChangeState();
        EXPECT_EQ(ActiveRoots(), "10000");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "reported once";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(GameManagerTest, StageChangeShowsTheStoredStageAndKeepsTheCounter) {
    GameKeys::kLevelCounter.Write(Store(), 7);
    Load();
    // Written after the load, so the manager still holds Entry in memory and only ChangeState()
    // can bring up stage 2.
    GameKeys::kSewingState.Write(Store(), 2);
    GameManager::Instance()->ChangeState();
    EXPECT_EQ(ActiveRoots(), "00100");
    EXPECT_EQ(RigPosition(), glm::vec3(0, 3, 0));
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), 7);
    // The load at stage 0 had switched the blur source on, so leaving the entry has to switch it
    // off.
    EXPECT_FALSE(BlurSourceOn());
    EXPECT_EQ(GameManager::Instance()->_SewingState, SewingState::Entry)
        << "the stage change reads the store; the screens move _SewingState";
}

TEST_F(GameManagerTest, OccasionAdvancesWeddingPartyConferenceAndWraps) {
    Load();
    // Every value the game writes, and one it never does: that one is played as the wedding.
    const std::pair<int, int> steps[] = {{0, 1}, {1, 2}, {2, 0}, {3, 1}};
    // The manager was loaded once, as a wedding, yet each step follows the value just stored:
    // ChangeOccasion() goes by the store and not by _OccasionType. From 3, played as 0, the next
    // is 1.
    for (auto [from, to] : steps) {
        GameKeys::kOccasionType.Write(Store(), from);
        GameManager::Instance()->ChangeOccasion();
        EXPECT_EQ(GameKeys::kOccasionType.Read(Store()), to) << "from " << from;
    }
    // The one warning comes from the stored 3; the steps from 0, 1 and 2 add none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(GameManagerTest, LevelEventsLogAndCountAttempts) {
    Load();
    GameManager& manager = *GameManager::Instance();
    manager.LevelFailEvent(3);
    manager.LevelFailEvent(3);
    EXPECT_EQ(GameKeys::kAttempts.Read(Store()), 2);
    // The message has no space after the level number, and the count in it already includes this
    // failure.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelFailEvent:-3and attempts :1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelFailEvent:-3and attempts :2"));
    manager.LevelCompleteEvent(3);
    EXPECT_EQ(GameKeys::kAttempts.Read(Store()), 0);
    EXPECT_EQ(GameManager::attempts, 2) << "the count in memory waits for the next scene load";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelCompleteEvent:-3"));

    GameKeys::kAttempts.Write(Store(), 5);
    // The reload is only requested here and takes place during the frame that follows; the new
    // set-up then reads the stored 5 into the static count.
    engine.GetSceneManager().RequestReload();
    engine.Frame();
    EXPECT_EQ(GameManager::attempts, 5);
}

TEST_F(GameManagerTest, SwitchesActOnlyWhenSetTrue) {
    GameKeys::kLevelCounter.Write(Store(), 4);
    Load();
    GameManager& manager = *GameManager::Instance();
    manager.SetIsLevelComplete(false);
    manager.SetIsGameStart(false);
    engine.Frame();
    EXPECT_FALSE(log.Contains(LogLevel::Info, "LEvel Complete"));

    // Taken before the restart, because a handle can be asked whether its object still exists,
    // whereas the plain reference must not be used once the frame has run.
    platform::Handle<GameManager> before(manager);
    // The message and both stored counts change within the call, 4 to 5 and the missing
    // level-manager count to 1; only the restart waits for the next frame.
    manager.SetIsLevelComplete(true);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LEvel Complete"));
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), 5);
    EXPECT_EQ(GameKeys::kLevelManager.Read(Store()), 1);
    engine.Frame();
    EXPECT_FALSE(before) << "the level-completed operation restarts the game";
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::levelCounter, 5);
}

TEST_F(GameManagerTest, LevelManagerWrapsAtTheNumberOfStageRoots) {
    // The scene has five roots, so the last index is 4, and 4 + 1 = 5 wraps to 0.
    GameKeys::kLevelManager.Write(Store(), 4);
    Load();
    GameManager::Instance()->SetIsLevelComplete(true);
    EXPECT_EQ(GameKeys::kLevelManager.Read(Store()), 0);
}

TEST_F(GameManagerTest, CountersAtTheTopOfIntStayThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    GameKeys::kLevelCounter.Write(Store(), kTop);
    GameKeys::kLevelManager.Write(Store(), kTop);
    // One below the top, so the first failure reaches the limit and the second has to stay there
    // instead of overflowing.
    GameKeys::kAttempts.Write(Store(), kTop - 1);
    Load();
    GameManager& manager = *GameManager::Instance();
    manager.LevelFailEvent(kTop);
    manager.LevelFailEvent(kTop);
    EXPECT_EQ(GameKeys::kAttempts.Read(Store()), kTop);
    EXPECT_EQ(GameManager::attempts, kTop);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "LevelFailEvent:-" + std::to_string(kTop) +
                                                 "and attempts :" + std::to_string(kTop)));
    manager.SetIsLevelComplete(true);
    EXPECT_EQ(GameKeys::kLevelCounter.Read(Store()), kTop);
    EXPECT_EQ(GameKeys::kLevelManager.Read(Store()), kTop) << "a count past the roots never wraps";
    // Runs the restart, so the new manager reads the top values back from the store and must
    // accept them without a warning.
    engine.Frame();
    EXPECT_EQ(GameManager::levelCounter, kTop);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a large count is no fault: it plays";
}

TEST_F(GameManagerTest, TheSceneMustGiveEverythingTheSetUpUses) {
    // Must match the include entry in kShop character for character, since it is searched for
    // below; if find() came back empty-handed, replace() would throw.
    const std::string manager = R"({"include": "managers/game-manager.json"})";
    const std::string all = R"("mainCamera": "/Rig/Camera", "levels": "/Levels", "blueWall": "/BlueWall",
        "pinkWall": "/PinkWall", "CamPos": ["/Poses/P0", "/Poses/P1", "/Poses/P2", "/Poses/P3", "/Poses/P4"])";
    // A row gives the text to cut from the full field list, the text put in its place, and the end
    // of the expected message, starting with the field's name.
    struct Case {
        std::string left;
        std::string replaced;
        std::string problem;
    };
    const Case cases[] = {
        {.left = R"("mainCamera": "/Rig/Camera")",
         .replaced = R"("mainCamera": null)",
         .problem = "mainCamera: expected a value the game cannot run without, found none"},
        {.left = R"("levels": "/Levels")",
         .replaced = R"("levels": null)",
         .problem = "levels: expected a value the game cannot run without, found none"},
        {.left = R"("blueWall": "/BlueWall")",
         .replaced = R"("blueWall": null)",
         .problem = "blueWall: expected a value the game cannot run without, found none"},
        {.left = R"("pinkWall": "/PinkWall")",
         .replaced = R"("pinkWall": null)",
         .problem = "pinkWall: expected a value the game cannot run without, found none"},
        // One pose per stage: the stages index the list.
        {.left = R"(, "/Poses/P4")",
         .replaced = "",
         .problem = "CamPos: expected at least 5 entries set (the game cannot run with fewer), found 4"},
    };
    const std::string path = testing_support::SharedScenePath("shop-fixture.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Each row starts from a fresh copy of the full list, so the scene has exactly one thing
        // wrong. The last row cuts the fifth pose, which leaves the four that its message reports.
        std::string fields = all;
        fields.replace(fields.find(c.left), c.left.size(), c.replaced);
        std::string scene = kShop;
        // Swaps the include for a manager written out in place, so that its fields can be edited.
        scene.replace(scene.find(manager), manager.size(),
                      R"({"name": "GameManager", "components": [{"type": "GameManager", "fields": {)" +
                          fields + "}}]}");
        // The whole message is compared, so a change to its wording, or to how it names the
        // object, component and field, has to be made here too.
        EXPECT_EQ(testing_support::SceneFaultOf(engine, path, scene),
                  path + ": object /GameManager, component GameManager, field " + c.problem);
    }
}

TEST_F(GameManagerTest, ASecondManagerInTheSceneGoesWithItsWholeObject) {
    Load();
    GameManager* first = GameManager::Instance();
    platform::GameObject& extra = engine.ActiveScene().CreateObject("Extra");
    // A second component on the object, so that its path vanishing shows the whole object went and
    // not just the extra manager.
    extra.AddComponent<platform::Camera>();
    // Drops the first manager's own start message, which would otherwise be mistaken for one from
    // the duplicate.
    log.Clear();
    extra.AddComponent<GameManager>();
    // The check for the missing object comes after a full frame, and from here on the reference
    // extra must not be used.
    engine.Frame();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(engine.ActiveScene().FindPath("/Extra"), nullptr);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "LevelStartEvent:-1")) << "the duplicate's set-up never runs";
}

} // namespace
