// Tests of zTween: the planned tweens as a scene file gives them, and each entry named after its kind
// when a designer edits the list.
#include "game/util/zTween.h"
#include "game/GameTypes.h"
#include "game/util/TweenType.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(zTweenTest, AnEditNamesEveryEntryAfterItsKind) {
    // The scene names the component as text, so its type has to be registered before the load.
    RegisterGameTypes();
    platform::Engine engine{1};
    // The entries cover a name that matches no kind, a missing name, and a name that contradicts
    // its kind. The last one gives the kind as the number 1 instead of a word, so both spellings
    // are loaded.
    testing_support::LoadSceneText(engine, "tweens.json", R"({"objects": [
        {"name": "Planner", "components": [{"type": "zTween", "fields": {"_Tweens": [
            {"name": "stale", "_TweenType": "ScaleTo", "Speed": 2},
            {"_TweenType": "MoveTo", "Speed": 0.5},
            {"name": "MoveTo", "_TweenType": 1}]}}]}]})");
    zTween& planner = *engine.ActiveScene().FindPath("/Planner")->GetComponent<zTween>();
    // Stops the test before the indexing below if the list did not load in full.
    ASSERT_EQ(planner._Tweens.size(), 3u);
    EXPECT_EQ(planner._Tweens[0].name, "stale") << "nothing changes while the game just runs";
    engine.RunFrames(2);
    EXPECT_EQ(planner._Tweens[0].name, "stale");

    // This call does the renaming. The kind wins over the name: "stale" becomes "ScaleTo", the
    // unnamed entry becomes "MoveTo", and the last changes from "MoveTo" to "RotateTo".
    ASSERT_TRUE(platform::TypeRegistry::Invoke(planner, "OnValidate", std::nullopt));
    struct Expected {
        const char* name;
        TweenType type;
        float speed;
    };
    const std::vector<Expected> expected = {{.name = "ScaleTo", .type = TweenType::ScaleTo, .speed = 2.0f},
                                            {.name = "MoveTo", .type = TweenType::MoveTo, .speed = 0.5f},
                                            {.name = "RotateTo", .type = TweenType::RotateTo, .speed = 1.0f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(planner._Tweens[i].name, expected[i].name) << i;
        EXPECT_EQ(planner._Tweens[i]._TweenType, expected[i].type) << i;
    }
    EXPECT_FLOAT_EQ(planner._Tweens[0].Speed, 2.0f);
    EXPECT_FLOAT_EQ(planner._Tweens[1].Speed, 0.5f);
}

TEST(zTweenTest, KindsHaveTheirNumbersAndNames) {
    struct Case {
        TweenType type;
        int value;
        const char* name;
    };
    // The numbers matter beyond the code, because a scene can store a kind as a number: with
    // another order, a stored 1 would load as a different tween.
    for (const Case& c : std::vector<Case>{{.type = TweenType::MoveTo, .value = 0, .name = "MoveTo"},
                                           {.type = TweenType::RotateTo, .value = 1, .name = "RotateTo"},
                                           {.type = TweenType::ScaleTo, .value = 2, .name = "ScaleTo"}}) {
        EXPECT_EQ(static_cast<int>(c.type), c.value);
        EXPECT_EQ(TweenTypeName(c.type), c.name);
    }
    // A number without a kind gives an empty name rather than an error.
    EXPECT_EQ(TweenTypeName(static_cast<TweenType>(7)), "");
}

} // namespace
