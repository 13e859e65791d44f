// Tests of TARSEL::ObjectBrush: its designer settings and defaults, and the random template pick.
#include "game/util/ObjectBrush.h"
#include "game/GameTypes.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using TARSEL::Color32;
using TARSEL::ObjectBrush;

namespace {

// Each test writes a small JSON scene as text, loads it into the fixture's engine and reads the
// brush back from the resulting object, so the scene's field names and value formats are exercised
// too. Game types are registered once, before the first test, because the scene names its
// component by a type string. Load serves the tests that need a working brush; the colour test
// builds its own scene, since it wants the fault text instead.
class ObjectBrushTest : public testing_support::SceneFixture {
protected:
    ObjectBrushTest() : SceneFixture(21) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    // The argument must be a complete JSON object, braces included, because it is pasted in
    // directly as the value of "fields".
    ObjectBrush& Load(const std::string& fields) {
        testing_support::LoadSceneText(engine, "brush.json",
                                       R"({"objects": [
            {"name": "Canvas"},
            {"name": "Brush", "components": [{"type": "TARSEL.ObjectBrush", "fields": )" +
                                           fields + R"(}]}],
            "templates": [{"name": "Rock"}, {"name": "Tree"}, {"name": "Bush"}]})");
        return Get<ObjectBrush>("/Brush");
    }
};

TEST_F(ObjectBrushTest, DefaultsAndDesignerSettings) {
    ObjectBrush& fresh = Load("{}");
    EXPECT_EQ(fresh.MousePosition, glm::vec3(0.0f));
    EXPECT_EQ(fresh._scale, glm::vec3(1.0f));
    EXPECT_EQ(fresh._brushColor, (Color32{255, 255, 255, 255}));
    EXPECT_FLOAT_EQ(fresh._brushSize, 0.1f);
    EXPECT_FALSE(fresh._parent);
    EXPECT_TRUE(fresh._prefabs.empty());

    // Each value differs from the default checked above, so a key that was not read would fail its
    // line.
    ObjectBrush& set = Load(R"({"MousePosition": [1, 2, 3], "_parent": "/Canvas", "_scale": [2, 2, 0.5],
                                "_brushColor": [10, 0, 200, 128], "_brushSize": 0.75})");
    EXPECT_EQ(set.MousePosition, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(&*set._parent, &At("/Canvas").GetTransform());
    EXPECT_EQ(set._scale, glm::vec3(2.0f, 2.0f, 0.5f));
    EXPECT_EQ(set._brushColor, (Color32{10, 0, 200, 128}));
    EXPECT_FLOAT_EQ(set._brushSize, 0.75f);
}

TEST_F(ObjectBrushTest, AColourOutsideEightBitsIsAFaultOfTheScene) {
    // In order: above the range, below it, three channels instead of four, fractions, and a string
    // instead of an array.
    for (const char* colour :
         {"[256, 0, 0, 255]", "[-1, 0, 0, 255]", "[1, 2, 3]", "[0.5, 0, 0, 1]", "\"white\""}) {
        const std::string fault = testing_support::SceneFaultOf(engine, "brush.json",
                                                                R"({"objects": [
            {"name": "Brush", "components": [{"type": "TARSEL.ObjectBrush", "fields": {"_brushColor": )" +
                                                                    std::string(colour) + "}}]}]}");
        EXPECT_NE(fault.find("0 to 255"), std::string::npos) << colour << ": " << fault;
    }
}

TEST_F(ObjectBrushTest, GetRandomPrefabPicksEveryTemplateAndNoneFromAnEmptyList) {
    ObjectBrush& empty = Load("{}");
    EXPECT_EQ(empty.GetRandomPrefab(), nullptr);

    ObjectBrush& brush = Load(R"({"_prefabs": ["template:/Rock", "template:/Tree", "template:/Bush"]})");
    std::map<std::string, int> picked;
    for (int i = 0; i < 300; ++i) {
        platform::GameObject* prefab = brush.GetRandomPrefab();
        // Stops the test here on null, before the pointer is dereferenced below.
        ASSERT_NE(prefab, nullptr);
        EXPECT_TRUE(prefab->IsTemplate());
        ++picked[prefab->Name()];
    }
    // The map holds only names that were drawn, so the loop below could not notice a missing
    // template.
    ASSERT_EQ(picked.size(), 3u) << "every template can come up";
    // At one chance in three, 300 draws have a standard deviation of about 8.2, so limits 40 away
    // from the mean leave almost five deviations.
    for (const auto& [name, count] : picked) {
        // Uniform: 100 expected each; a fault that never picks the last one or favours one fails.
        EXPECT_GT(count, 60) << name;
        EXPECT_LT(count, 140) << name;
    }
}

} // namespace
