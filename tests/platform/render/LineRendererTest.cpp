// Tests of LineRenderer: its points in world space from either space, the texture's run along the line
// as its scale changes, the guarded point accessors, and the designer's fields read from scene files.
#include "platform/render/LineRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::LineRenderer;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Drives one LineRenderer on an object that is moved, turned and scaled, so that mixing up local
// and world space shows in the numbers. One test writes the public fields and compares the world
// points, length and texture coordinates derived from them; another goes through the guarded
// accessors and checks both the stored points and the captured log; the last reads other renderers
// built from scene JSON. The fixture's members depend on their order of declaration: the engine
// first, then an object in its active scene, then the line on that object.
class LineRendererTest : public ::testing::Test {
protected:
    Engine engine;
    platform::GameObject& object = engine.ActiveScene().CreateObject("Tape");
    LineRenderer& line = object.AddComponent<LineRenderer>();

    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    void SetUp() override {
        // Heading 90 turns local +x to world -z; everything local is doubled.
        object.GetTransform().SetLocalPosition({1, 0, 0});
        // Scale applies first, then rotation, then position: local (3, 4, 0) becomes (6, 8, 0),
        // then (0, 8, -6), then (1, 8, -6), the last point of the "local" case.
        object.GetTransform().SetLocalEulerAngles({0, 90, 0});
        object.GetTransform().SetLocalScale({2, 2, 2});
    }
};

TEST_F(LineRendererTest, PointsLengthAndTextureRunInEitherSpace) {
    // Members with an initialiser may be left out of a case: "local" omits useWorldSpace and so
    // runs with false, and "empty" omits all three lists.
    struct Case {
        std::string name;
        bool useWorldSpace = false;
        std::vector<glm::vec3> positions = {};
        float textureScaleX;
        std::vector<glm::vec3> world = {};
        float length;
        // One value per point: textureScaleX times the share of the length covered so far. At the
        // bend that is 2 × 3 / 7 = 6 / 7, and the end of a line with length gets the full scale.
        // Scaling every axis alike leaves the shares unchanged, so "local" expects the same values
        // as "world".
        std::vector<float> u = {};
    };
    const std::vector<glm::vec3> bend = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    const std::vector<Case> cases = {
        // 3 then 4 long: the bend is 3 / 7 of the way.
        {.name = "world",
         .useWorldSpace = true,
         .positions = bend,
         .textureScaleX = 2.0f,
         .world = bend,
         .length = 7.0f,
         .u = {0.0f, 6.0f / 7.0f, 2.0f}},
        {.name = "world, stretched texture",
         .useWorldSpace = true,
         .positions = bend,
         .textureScaleX = 4.0f,
         .world = bend,
         .length = 7.0f,
         .u = {0.0f, 12.0f / 7.0f, 4.0f}},
        // Local points doubled, turned and moved: 6 then 8 long, the same share of the way.
        {.name = "local",
         .positions = bend,
         .textureScaleX = 2.0f,
         .world = {{1, 0, 0}, {1, 0, -6}, {1, 8, -6}},
         .length = 14.0f,
         .u = {0.0f, 6.0f / 7.0f, 2.0f}},
        {.name = "one point",
         .useWorldSpace = true,
         .positions = {{5, 5, 5}},
         .textureScaleX = 2.0f,
         .world = {{5, 5, 5}},
         .length = 0.0f,
         .u = {0.0f}},
        {.name = "no length",
         .useWorldSpace = true,
         .positions = {{1, 1, 1}, {1, 1, 1}},
         .textureScaleX = 2.0f,
         .world = {{1, 1, 1}, {1, 1, 1}},
         .length = 0.0f,
         .u = {0.0f, 0.0f}},
        {.name = "empty", .useWorldSpace = true, .textureScaleX = 2.0f, .length = 0.0f},
    };
    for (const Case& c : cases) {
        // All cases share one line, so each round sets every field that the results depend on.
        line.useWorldSpace = c.useWorldSpace;
        line.positions = c.positions;
        line.textureScale = {c.textureScaleX, 1.0f};
        const std::vector<glm::vec3> world = line.WorldPositions();
        // A wrong size ends the test here, because the loop indexes both lists with the same i.
        ASSERT_EQ(world.size(), c.world.size()) << c.name;
        for (std::size_t i = 0; i < world.size(); ++i) {
            EXPECT_NEAR(world[i].x, c.world[i].x, 1e-5f) << c.name << " point " << i;
            EXPECT_NEAR(world[i].y, c.world[i].y, 1e-5f) << c.name << " point " << i;
            EXPECT_NEAR(world[i].z, c.world[i].z, 1e-5f) << c.name << " point " << i;
        }
        EXPECT_NEAR(line.WorldLength(), c.length, 1e-5f) << c.name;
        // With one point or coincident points the length is 0, and dividing by it would give NaN;
        // those cases expect 0 for each point, and the empty line expects an empty list.
        const std::vector<float> u = line.TextureCoordinates();
        ASSERT_EQ(u.size(), c.u.size()) << c.name;
        for (std::size_t i = 0; i < u.size(); ++i) {
            EXPECT_NEAR(u[i], c.u[i], 1e-5f) << c.name << " point " << i;
        }
    }
}

TEST_F(LineRendererTest, PointsOutsideTheLineWarnOnceAndChangeNothing) {
    line.SetPositionCount(2);
    EXPECT_EQ(line.positions, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}}));
    line.SetPosition(1, {0, 0, 3});
    // Growing keeps the points already set and adds zero points at the end, so (0, 0, 3) must
    // survive this call.
    line.SetPositionCount(3);
    line.SetPosition(2, {4, 0, 3});
    EXPECT_EQ(line.positions, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}));
    EXPECT_EQ(line.GetPosition(2), glm::vec3(4, 0, 3));

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // With 3 points the valid indices are 0 to 2, so 3 is the first one past the end.
        line.SetPosition(3, {9, 9, 9});
        line.SetPosition(-1, {9, 9, 9});
        EXPECT_EQ(line.GetPosition(3), glm::vec3(0.0f));
    }
    EXPECT_EQ(line.PositionCount(), 3);
    EXPECT_EQ(line.positions, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 3}, {4, 0, 3}}));
    // Nine refused calls leave two warnings, one per bad index: setting and getting position 3
    // share a single warning, and -1 has its own.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "LineRenderer on Tape: position 3 does not exist (the line has 3)."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "LineRenderer on Tape: position -1 does not exist (the line has 3)."));

    // Shrinking drops points from the end and keeps the first.
    line.SetPositionCount(1);
    EXPECT_EQ(line.positions, (std::vector<glm::vec3>{{0, 0, 0}}));
    // A negative count empties the line; converted to an unsigned size it would be enormous.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(LineRendererTest, TheSceneFileSetsTheDesignersFields) {
    const auto file = platform::SceneFile::Parse("fixture.json", R"({"objects": [
        {"name": "Rope", "components": [{"type": "LineRenderer", "fields": {
            "positions": [[0, 0, 0], [0, 0, 2]], "useWorldSpace": false, "width": 0.02,
            "color": [1, 0.5, 0, 1], "texture": "tape", "textureScale": [3, 1]}}]},
        {"name": "Plain", "components": [{"type": "LineRenderer"}]}]})");
    engine.GetSceneManager().Register("fixture", [file](platform::Scene& scene) { file.Build(scene); });
    engine.GetSceneManager().Load("fixture");
    const auto* rope = engine.ActiveScene().FindPath("/Rope")->GetComponent<LineRenderer>();
    ASSERT_NE(rope, nullptr);
    EXPECT_EQ(rope->positions, (std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 2}}));
    EXPECT_FALSE(rope->useWorldSpace);
    // 0.02 has no exact float form, so this check allows rounding, while the other numbers in the
    // scene text are exact in a float and can be compared with ==.
    EXPECT_FLOAT_EQ(rope->width, 0.02f);
    EXPECT_EQ(rope->color, platform::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(rope->texture, "tape");
    EXPECT_EQ(rope->textureScale, glm::vec2(3, 1));

    // A component without a fields block keeps its defaults. useWorldSpace is true here and false
    // on the rope, so the rope's value must have come from the file.
    const auto* plain = engine.ActiveScene().FindPath("/Plain")->GetComponent<LineRenderer>();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->positions.empty());
    EXPECT_TRUE(plain->useWorldSpace);
    EXPECT_EQ(plain->color, platform::colors::kWhite);
    EXPECT_EQ(plain->textureScale, glm::vec2(1, 1));
}

} // namespace
