// Tests of SkinnedMesh: weights are stored as given (beyond 100 too), indices outside the mesh warn once
// each and change nothing, and the designer's fields are read from scene files.
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::Engine;
using platform::LogCapture;
using platform::LogLevel;
using platform::SkinnedMesh;

namespace {

class SkinnedMeshTest : public ::testing::Test {
protected:
    // Must stay above mesh: members are initialised in the order of their declaration, and the
    // next one uses the engine's active scene.
    Engine engine;
    // A reference to a component that belongs to the scene. No scene file is involved, so it has
    // the default number of shapes, which is 8.
    SkinnedMesh& mesh = engine.ActiveScene().CreateObject("Face").AddComponent<SkinnedMesh>();

    // The scene file test needs the registration, since it names SkinnedMesh as text.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }
};

TEST_F(SkinnedMeshTest, WeightsAreStoredAsGivenWithoutClamping) {
    struct Case {
        int index;
        float weight;
    };
    // 150 is the customer's exaggerated expression; a classic engine keeps such values, and so do we.
    const Case cases[] = {{.index = 0, .weight = 0.0f},
                          {.index = 1, .weight = 100.0f},
                          {.index = 2, .weight = 150.0f},
                          {.index = 3, .weight = 37.5f},
                          {.index = 7, .weight = -5.0f}};
    // All weights are set before the first is read, so that a value written to a wrong index would
    // be noticed in the loop below.
    for (const Case& c : cases) {
        mesh.SetBlendShapeWeight(c.index, c.weight);
    }
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(c.index), c.weight) << "shape " << c.index;
    }
    // Index 4 lies between shapes that were set, and inside the mesh.
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(4), 0.0f) << "a shape never set weighs 0";
}

TEST_F(SkinnedMeshTest, AnIndexOutsideTheMeshWarnsOnceAndChangesNothing) {
    LogCapture log;
    // Shape 7 is the last of the 8, so this call must be accepted without a warning.
    mesh.SetBlendShapeWeight(7, 60.0f);
    // Each wrong index comes three times but may warn once. The two indices are counted apart, so
    // one does not silence the other.
    for (int i = 0; i < 3; ++i) {
        mesh.SetBlendShapeWeight(8, 50.0f);
        mesh.SetBlendShapeWeight(-1, 30.0f);
    }
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(8), 0.0f);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(-1), 0.0f);
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(7), 60.0f);
    std::vector<std::string> warnings;
    for (const platform::LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Warning) {
            warnings.push_back(line.message);
        }
    }
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "SkinnedMesh on Face: blend shape 8 does not exist (the mesh has 8).",
                            "SkinnedMesh on Face: blend shape -1 does not exist (the mesh has 8).",
                        }));
}

TEST_F(SkinnedMeshTest, TheSceneFileSetsTheMeshAndItsNumberOfShapes) {
    const auto file =
        platform::SceneFile::Parse("fixture.json", R"({"objects": [{"name": "Girl", "components": [
        {"type": "SkinnedMesh", "fields": {"mesh": "capsule", "blendShapeCount": 3}}]}]})");
    // The lambda keeps its own copy of the parsed file, so the scene can be built whenever Load
    // asks for it.
    engine.GetSceneManager().Register("fixture", [file](platform::Scene& scene) { file.Build(scene); });
    engine.GetSceneManager().Load("fixture");
    auto* girl = engine.ActiveScene().FindPath("/Girl")->GetComponent<SkinnedMesh>();
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->mesh, "capsule");
    // With three shapes the last valid index is 2.
    EXPECT_EQ(girl->BlendShapeCount(), 3);

    LogCapture log;
    girl->SetBlendShapeWeight(2, 10.0f);
    // Index 3 would be fine on a mesh with the default 8 shapes. That it is refused shows that the
    // number from the scene file is in force.
    girl->SetBlendShapeWeight(3, 10.0f);
    EXPECT_FLOAT_EQ(girl->GetBlendShapeWeight(2), 10.0f);
    EXPECT_FLOAT_EQ(girl->GetBlendShapeWeight(3), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "SkinnedMesh on Girl: blend shape 3 does not exist (the mesh has 3)."));
}

} // namespace
