// Tests of MeshRenderer: which meshes are built-in shapes, switching the renderer on and off, the main
// texture's offset and the warning for textures the material lacks, and the fields from scene files.
#include "platform/render/MeshRenderer.h"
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
using platform::MeshRenderer;

namespace {

// Checks the lookup of built-in shape names, the fields and visibility of renderers built from
// scene JSON, and texture offsets addressed by name. The scene test goes through Load, which
// parses the text, registers it as a scene and loads it, and then finds its objects by path; the
// offset test makes its renderer directly in the active scene. Visibility depends on both the
// renderer's own enabled flag and the active state of the objects above it.
class MeshRendererTest : public ::testing::Test {
protected:
    Engine engine;

    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    void Load(const std::string& text) {
        const auto file = platform::SceneFile::Parse("fixture.json", text);
        engine.GetSceneManager().Register("fixture", [file](platform::Scene& scene) { file.Build(scene); });
        engine.GetSceneManager().Load("fixture");
    }
};

TEST_F(MeshRendererTest, TheProceduralShapesAreBuiltInAndOtherNamesAreComposites) {
    struct Case {
        std::string name;
        // Cases that leave this out expect a name that is not built in.
        bool builtIn = false;
    };
    // The match is exact: a capital letter, a trailing space or an empty name is enough to miss.
    const std::vector<Case> cases = {
        {.name = "box", .builtIn = true},
        {.name = "sphere", .builtIn = true},
        {.name = "capsule", .builtIn = true},
        {.name = "cylinder", .builtIn = true},
        {.name = "cone", .builtIn = true},
        {.name = "plane", .builtIn = true},
        {.name = "Box"},
        {.name = "mannequin"},
        {.name = ""},
        {.name = "box "},
    };
    for (const Case& c : cases) {
        // The quotes make the empty name and the trailing space visible in a failure message.
        EXPECT_EQ(MeshRenderer::IsBuiltInShape(c.name), c.builtIn) << "'" << c.name << "'";
    }
}

TEST_F(MeshRendererTest, TheSceneFileSetsTheFieldsAndARendererPlacedOffIsSwitchedOnLater) {
    Load(R"({"objects": [
        {"name": "Seam", "children": [
            {"name": "Mark", "components": [{"type": "MeshRenderer", "enabled": false, "fields": {
                "mesh": "cylinder", "color": [0.2, 0.4, 0.6, 1], "texture": "stitch", "textureOffset": [0.5, 0]}}]}]},
        {"name": "Plain", "components": [{"type": "MeshRenderer"}]}]})");
    platform::Scene& scene = engine.ActiveScene();
    auto* mark = scene.FindPath("/Seam/Mark")->GetComponent<MeshRenderer>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->mesh, "cylinder");
    EXPECT_EQ(mark->color, platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(mark->texture, "stitch");
    EXPECT_EQ(mark->textureOffset, glm::vec2(0.5f, 0.0f));
    // The objects are active here, so the "enabled": false beside the fields is what hides the
    // mark.
    EXPECT_FALSE(mark->IsVisible());

    mark->SetEnabled(true);
    EXPECT_TRUE(mark->IsVisible());
    // Deactivating the parent leaves the mark's own flag alone, so reactivating it shows the mark
    // again without another SetEnabled.
    scene.FindPath("/Seam")->SetActive(false);
    EXPECT_FALSE(mark->IsVisible()) << "a hidden parent hides the mark";
    scene.FindPath("/Seam")->SetActive(true);
    EXPECT_TRUE(mark->IsVisible());

    const auto* plain = scene.FindPath("/Plain")->GetComponent<MeshRenderer>();
    ASSERT_NE(plain, nullptr);
    // With no fields given, the mesh is a box, so a bare renderer already has a shape.
    EXPECT_EQ(plain->mesh, "box");
    EXPECT_EQ(plain->color, platform::colors::kWhite);
    EXPECT_TRUE(plain->texture.empty());
    EXPECT_EQ(plain->textureOffset, glm::vec2(0.0f));
    EXPECT_TRUE(plain->IsVisible());
}

TEST_F(MeshRendererTest, OnlyTheMainTextureHasAnOffset) {
    MeshRenderer& guide = engine.ActiveScene().CreateObject("Guide").AddComponent<MeshRenderer>();
    // "_MainTex" is the name that reaches the textureOffset field.
    guide.SetTextureOffset("_MainTex", {0.25f, 0.0f});
    EXPECT_EQ(guide.textureOffset, glm::vec2(0.25f, 0.0f));

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        guide.SetTextureOffset("_BumpMap", {0.9f, 0.9f});
        // The getter gives zero for an unknown name, not the 0.9 just passed in.
        EXPECT_EQ(guide.GetTextureOffset("_BumpMap"), glm::vec2(0.0f));
    }
    // The refused writes must not have touched the main texture's offset.
    EXPECT_EQ(guide.GetTextureOffset("_MainTex"), glm::vec2(0.25f, 0.0f));
    // Three rounds of one set and one get make six refused calls but a single warning, as all of
    // them name the same texture.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "MeshRenderer on Guide: the material has no texture '_BumpMap' (only '_MainTex')."));
}

} // namespace
