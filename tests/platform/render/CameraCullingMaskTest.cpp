// Tests of a camera's culling mask: which layers it sees, read the way physics layer masks read them,
// and the field from scene files.
#include "platform/core/GameObject.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "platform/render/Camera.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Camera;

namespace {

// Reads single bits of a camera's cullingMask through Sees, first on a camera made in code, then
// on cameras built from scene JSON. The engine is a fixture member, so each test starts with a new
// one, while the engine's types are registered once before the first test of the suite. Load
// parses the text, registers it as a scene and loads that scene, which the test then reaches as
// the active one.
class CameraCullingMaskTest : public ::testing::Test {
protected:
    platform::Engine engine;

    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    void Load(const std::string& text) {
        const auto file = platform::SceneFile::Parse("fixture.json", text);
        // The builder captures the parsed file by value, so it does not depend on the local
        // variable outliving this call.
        engine.GetSceneManager().Register("fixture", [file](platform::Scene& scene) { file.Build(scene); });
        engine.GetSceneManager().Load("fixture");
    }
};

TEST_F(CameraCullingMaskTest, ACameraSeesTheLayersWhoseBitsItsMaskSets) {
    struct Case {
        const char* name;
        int mask;
        int layer;
        bool sees;
    };
    // Layer n is bit n: mask 1 << 10 holds layer 10 and neither 9 nor 0. Layers -1 and 32 have no
    // bit in a 32-bit mask and must give false even with every bit set; shifting by such a count
    // would be undefined.
    const std::vector<Case> cases = {
        {.name = "all layers, the first", .mask = -1, .layer = 0, .sees = true},
        {.name = "all layers, the last", .mask = -1, .layer = 31, .sees = true},
        {.name = "layer 10 alone sees it", .mask = 1 << 10, .layer = 10, .sees = true},
        {.name = "layer 10 alone, not its neighbour", .mask = 1 << 10, .layer = 9, .sees = false},
        {.name = "layer 10 alone, not the default", .mask = 1 << 10, .layer = 0, .sees = false},
        {.name = "the sign bit is layer 31", .mask = static_cast<int>(1U << 31U), .layer = 31, .sees = true},
        {.name = "nothing", .mask = 0, .layer = 0, .sees = false},
        {.name = "no layer below 0", .mask = -1, .layer = -1, .sees = false},
        {.name = "no layer above 31", .mask = -1, .layer = 32, .sees = false},
    };
    platform::GameObject& object = engine.ActiveScene().CreateObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    // Must run before the loop, which overwrites the default.
    EXPECT_EQ(camera.cullingMask, -1) << "a new camera sees every layer";
    for (const Case& c : cases) {
        camera.cullingMask = c.mask;
        EXPECT_EQ(camera.Sees(c.layer), c.sees) << c.name;
    }
}

TEST_F(CameraCullingMaskTest, TheSceneFileSetsTheMaskAndLeavesTheRestSeeingEverything) {
    Load(R"({"objects": [
        {"name": "Main", "components": [{"type": "Camera"}]},
        {"name": "Customer", "components": [{"type": "Camera", "fields": {"cullingMask": 1024}}]}]})");
    platform::Scene& scene = engine.ActiveScene();
    const auto* main = scene.FindPath("/Main")->GetComponent<Camera>();
    const auto* customer = scene.FindPath("/Customer")->GetComponent<Camera>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(main->cullingMask, -1);
    EXPECT_EQ(customer->cullingMask, 1024);
    // 1024 is 1 << 10, so layer 10 is seen and layer 0 is not.
    EXPECT_TRUE(customer->Sees(10));
    EXPECT_FALSE(customer->Sees(0));
}

} // namespace
