// Tests of the outfit reveal: the occasion's scene is the only one shown, when the reveal stage is first
// shown; an occasion with no scene falls back to the wedding; only the shown scene starts; and the
// conference outfit is the trousers or the skirt after the stored pick.
#include "game/stages/CompleteOutfit.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/GameManager.h"
#include "game/stages/ConferenceSkirt.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using platform::LogLevel;

namespace {

constexpr float kFrame = 0.05f;

const char* kSceneNames[] = {"Wedding", "Party", "Conference", "Vacation"};

// The shop around the reveal stage. The reveal's `count` occasion scenes start active or not as
// `active` gives them ('1' active). The wedding's groom proposes when its scene starts; the conference
// carries the outfit chooser.
std::string Shop(int count, const std::string& active) {
    std::string scenes;
    std::string stages;
    for (int i = 0; i < count; ++i) {
        const std::string name = kSceneNames[i];
        const std::string separator = i == 0 ? "" : ", ";
        stages += separator + R"("/Levels/L4/Reveal/)" + name + R"(")";
        std::string content;
        if (name == "Wedding") {
            content =
                R"(, "components": [{"type": "Wedding", "fields": {"boyAnimator": "/Levels/L4/Reveal/Wedding/Groom"}}],
                "children": [{"name": "Groom", "components": [{"type": "Animator", "fields": {"controller": {
                    "parameters": [{"name": "Propos", "type": "Bool"}]}}}]}])";
        } else if (name == "Conference") {
            content =
                R"(, "children": [{"name": "Outfit", "components": [{"type": "ConferenceSkirt", "fields": {
                    "pant": "/Levels/L4/Reveal/Conference/Outfit/Pant",
                    "skirt": "/Levels/L4/Reveal/Conference/Outfit/Skirt"}}],
                "children": [{"name": "Pant", "active": false}, {"name": "Skirt"}]}])";
        }
        scenes += separator + R"({"name": ")" + name + R"(", "active": )" +
                  (active.at(static_cast<std::size_t>(i)) == '1' ? "true" : "false") + content + "}";
    }
    return R"({"objects": [
    {"include": "managers/rig.json"}, {"include": "managers/game-manager.json"},
    {"name": "Levels", "children": [{"name": "L0"}, {"name": "L1"}, {"name": "L2"}, {"name": "L3"},
        {"name": "L4", "children": [{"name": "Reveal", "components": [{"type": "CompleteOutfit", "fields": {
            "stages": [)" +
           stages + R"(]}}], "children": [)" + scenes + R"(]}]}]},
    {"include": "managers/poses.json"},
    {"name": "BlueWall"}, {"name": "PinkWall"}]})";
}

class CompleteOutfitTest : public testing_support::SceneFixture {
protected:
    platform::LogCapture log;
    int scenes = 0;

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override { GameKeys::kSewingState.Write(Store(), 4); }

    platform::KeyValueStore& Store() { return engine.GetStore(); }

    // The occasion is given to the manager after its set-up, before the reveal starts: the store only
    // brings the rotation's occasions that far, and the reveal must cope with any scene list.
    void Load(int occasion, int count, const std::string& active) {
        scenes = count;
        testing_support::LoadSceneText(engine, testing_support::SharedScenePath("reveal-fixture.json"),
                                       Shop(count, active));
        ASSERT_NE(GameManager::Instance(), nullptr);
        GameManager::Require()._OccasionType = static_cast<OccasionType>(occasion);
    }
    // Which occasion scenes are active, in `stages` order, as 0s and 1s.
    std::string Shown() {
        std::string shown;
        for (int i = 0; i < scenes; ++i) {
            shown += At(std::string("/Levels/L4/Reveal/") + kSceneNames[i]).ActiveSelf() ? '1' : '0';
        }
        return shown;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(CompleteOutfitTest, OnlyTheOccasionsSceneIsShownWhateverWasActiveBefore) {
    struct Case {
        int occasion;
        int count;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {.occasion = 0, .count = 3, .before = "011", .after = "100"},
        {.occasion = 1, .count = 3, .before = "111", .after = "010"},
        {.occasion = 1, .count = 4, .before = "1011", .after = "0100"},
        {.occasion = 2, .count = 3, .before = "000", .after = "001"},
        {.occasion = 2, .count = 4, .before = "1101", .after = "0010"},
        // A vacation scene, when the reveal has one, is shown like any other.
        {.occasion = 3, .count = 4, .before = "1110", .after = "0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("occasion " + std::to_string(c.occasion) + ", before " + c.before);
        Load(c.occasion, c.count, c.before);
        Frames(1);
        EXPECT_EQ(Shown(), c.after);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CompleteOutfitTest, AnOccasionWithNoSceneShowsTheWeddingSoTheOrderCanEnd) {
    struct Case {
        int occasion;
        int count;
        std::string after;
    };
    const Case cases[] = {{.occasion = 3, .count = 3, .after = "100"},
                          {.occasion = 7, .count = 4, .after = "1000"},
                          {.occasion = -1, .count = 3, .after = "100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("occasion " + std::to_string(c.occasion));
        log.Clear();
        Load(c.occasion, c.count, std::string(static_cast<std::size_t>(c.count), '1'));
        Frames(1);
        EXPECT_EQ(Shown(), c.after);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Occasion " + std::to_string(c.occasion) +
                                                        " has no outfit scene; showing the wedding."));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

TEST_F(CompleteOutfitTest, TheRevealChoosesWhenItsStageIsFirstShown) {
    GameKeys::kSewingState.Write(Store(), 3);
    Load(1, 3, "101");
    Frames(3);
    EXPECT_FALSE(At("/Levels/L4").ActiveSelf());
    EXPECT_EQ(Shown(), "101") << "nothing chosen while the stage is hidden";

    GameKeys::kSewingState.Write(Store(), 4);
    GameManager::Require().ChangeState();
    EXPECT_EQ(Shown(), "101") << "the choice is made when the reveal starts";
    Frames(1);
    EXPECT_EQ(Shown(), "010");
}

// The scenes are authored hidden here: one that starts active may start in the same frame as the reveal,
// before the reveal hides it.
TEST_F(CompleteOutfitTest, ShowingTheOccasionsSceneStartsItAndOnlyIt) {
    struct Case {
        int occasion;
        bool proposes = false;
    };
    const Case cases[] = {{.occasion = 0, .proposes = true}, {.occasion = 1}, {.occasion = 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("occasion " + std::to_string(c.occasion));
        Load(c.occasion, 3, "000");
        Frames(30);
        platform::Animator* groom = At("/Levels/L4/Reveal/Wedding/Groom").GetComponent<platform::Animator>();
        ASSERT_NE(groom, nullptr);
        EXPECT_EQ(groom->GetBool("Propos"), c.proposes);
    }
}

TEST_F(CompleteOutfitTest, TheConferenceOutfitIsTheSkirtOnlyWhenTheSkirtWasPicked) {
    struct Case {
        std::optional<int> stored;
        bool skirt = false;
    };
    // The stored flag is true only as 1; absent or anything else means the trousers. Absent comes first,
    // while the store is still empty.
    const Case cases[] = {
        {.stored = std::nullopt}, {.stored = 0}, {.stored = 1, .skirt = true}, {.stored = 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? "stored " + std::to_string(*c.stored) : "absent");
        if (c.stored) {
            // The raw integer: the key itself writes only 1 or 0.
            Store().SetInt(std::string(GameKeys::kIsSkirtConference.Name()), *c.stored);
        }
        Load(2, 3, "111");
        Frames(1);
        EXPECT_EQ(At("/Levels/L4/Reveal/Conference/Outfit/Skirt").ActiveSelf(), c.skirt);
        EXPECT_EQ(At("/Levels/L4/Reveal/Conference/Outfit/Pant").ActiveSelf(), !c.skirt);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
