// Tests of TapeRope: the tape laid from its reel to its handle every frame, in the line's own space or in
// the world, with texture repeats that follow the drawn length and stay positive on either side of the
// world's origin.
#include "game/stages/TapeRope.h"
#include "game/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/render/LineRenderer.h"
#include "support/ExpectNear.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing_support::ExpectNear;

constexpr float kFrame = 0.05f;

// The reel and the handle on a turned and moved parent; the rope beside them on its own transform.
std::string RopeScene(bool useWorldSpace) {
    return R"({"objects": [
        {"name": "Tape", "position": [0.5, 2, 9], "rotation": [20, 90, -90], "children": [
            {"name": "Reel", "position": [0.03, 0, 0]},
            {"name": "Handle", "position": [-0.55, 0, 0]},
            {"name": "Rope", "position": [0.1, 0.2, 0], "rotation": [0, 0, 30], "components": [
                {"type": "LineRenderer", "fields": {"positions": [[5, 5, 5]], "useWorldSpace": )" +
           std::string(useWorldSpace ? "true" : "false") + R"(, "textureScale": [1, 1]}},
                {"type": "TapeRope", "fields": {"reel": "/Tape/Reel", "handle": "/Tape/Handle",
                                                "repeatsPerUnit": 2}}]}]}]})";
}

class TapeRopeTest : public testing_support::SceneFixture {
protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }

    void Load(bool useWorldSpace) {
        testing_support::LoadSceneText(engine, "rope.json", RopeScene(useWorldSpace));
        engine.Frame(kFrame);
    }
    platform::LineRenderer& Line() { return Get<platform::LineRenderer>("/Tape/Rope"); }
    glm::vec3 World(const std::string& path) { return At(path).GetTransform().Position(); }
    // The drawn tape runs from the reel to the handle, with two repeats per unit of its length.
    void ExpectLaid(const std::string& when) {
        SCOPED_TRACE(when);
        const std::vector<glm::vec3> drawn = Line().WorldPositions();
        ASSERT_EQ(drawn.size(), 2u);
        ExpectNear(drawn[0], World("/Tape/Reel"), 1e-4f, "the reel's end");
        ExpectNear(drawn[1], World("/Tape/Handle"), 1e-4f, "the handle's end");
        const float length = glm::distance(World("/Tape/Reel"), World("/Tape/Handle"));
        EXPECT_NEAR(Line().WorldLength(), length, 1e-4f);
        EXPECT_NEAR(Line().textureScale.x, 2.0f * length, 1e-4f);
        EXPECT_GT(Line().textureScale.x, 0.0f);
        EXPECT_FLOAT_EQ(Line().textureScale.y, 1.0f) << "across the tape, as authored";
    }
};

TEST_F(TapeRopeTest, TheTapeRunsFromTheReelToTheHandleWhereverItIsDragged) {
    for (const bool useWorldSpace : {false, true}) {
        SCOPED_TRACE(useWorldSpace ? "world points" : "local points");
        Load(useWorldSpace);
        ExpectLaid("as the scene starts");
        platform::Transform& handle = At("/Tape/Handle").GetTransform();
        float before = Line().WorldLength();
        // Out along the tape, across the world's origin (x 0) to the far side, and back in.
        for (const float worldX : {0.2f, 0.0f, -0.4f, -0.9f}) {
            glm::vec3 at = handle.Position();
            at.x = worldX;
            handle.SetPosition(at);
            engine.Frame(kFrame);
            ExpectLaid("with the handle at world x " + std::to_string(worldX));
        }
        EXPECT_GT(Line().WorldLength(), before) << "pulled out, it grows";
        before = Line().WorldLength();
        handle.SetLocalPosition({-0.1f, 0.0f, 0.0f});
        engine.Frame(kFrame);
        ExpectLaid("wound back in");
        EXPECT_LT(Line().WorldLength(), before);
    }
}

TEST_F(TapeRopeTest, ATweenedHandleIsFollowedFromTheNextFrame) {
    Load(false);
    platform::Tween::MoveTo(At("/Tape/Handle"), {-1.0f, 1.0f, 8.0f}, 4.0f * kFrame);
    for (int frame = 0; frame < 4; ++frame) {
        engine.Frame(kFrame);
    }
    engine.Frame(kFrame);
    ExpectNear(World("/Tape/Handle"), {-1.0f, 1.0f, 8.0f}, 1e-4f, "the tween has ended");
    ExpectLaid("a frame after the tween");
}

TEST_F(TapeRopeTest, WithoutEitherEndTheLineIsLeftAsAuthored) {
    testing_support::LoadSceneText(engine, "rope.json", R"({"objects": [
        {"name": "Reel"},
        {"name": "Rope", "components": [
            {"type": "LineRenderer", "fields": {"positions": [[5, 5, 5]], "textureScale": [3, 1]}},
            {"type": "TapeRope", "fields": {"reel": "/Reel"}}]}]})");
    engine.Frame(kFrame);
    const platform::LineRenderer& line = Get<platform::LineRenderer>("/Rope");
    EXPECT_EQ(line.positions, std::vector<glm::vec3>{glm::vec3(5.0f)});
    EXPECT_FLOAT_EQ(line.textureScale.x, 3.0f);
}

} // namespace
