// A model's palette colours reach the picture: each part shows in its own colour, lit as any surface
// of that colour is, and the drawing object's colour multiplies them.
#include "device/models/ModelText.h"
#include "device/render/ColourSpace.h"
#include "device/render/RenderFixture.h"
#include "platform/animation/SkinnedMesh.h"

#include <gtest/gtest.h>

using testing_support::Near;
using testing_support::PixelAt;
using testing_support::Rgba;
using testing_support::Show;

namespace {

constexpr glm::vec4 kBackground{0.1f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec3 kLeft{-0.3f, 0.0f, 3.0f};
constexpr glm::vec3 kRight{0.3f, 0.0f, 3.0f};

class ModelColourRenderTest : public testing_support::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AddCamera("Camera", {0, 0, 0}, {0, 0, 0}, kBackground);
        // Two half-metre cubes side by side, the left rose, the right mint.
        Renderer().Meshes().Add("flag", testing_support::BuiltParts(R"([
            {"shape": "box", "color": "rose", "size": [0.5, 0.5, 0.5], "position": [-0.3, 0, 0]},
            {"shape": "box", "color": "mint", "size": [0.5, 0.5, 0.5], "position": [0.3, 0, 0]}])"));
    }

    glm::ivec2 PixelOfPoint(glm::vec3 world) {
        return PixelOf(Scene().FindObjectOfType<platform::Camera>()->WorldToScreenPoint(world));
    }

    Rgba At(const device::RgbaImage& image, glm::vec3 world) {
        const glm::ivec2 pixel = PixelOfPoint(world);
        return PixelAt(image, pixel.x, pixel.y);
    }

    // The picture of built-in cubes in the same places in these colours, drawn before the model is
    // placed; the cubes are put away after.
    device::RgbaImage Reference(glm::vec4 left, glm::vec4 right) {
        platform::MeshRenderer& a = AddMesh("Left", "box", kLeft, glm::vec3(0.5f), left);
        platform::MeshRenderer& b = AddMesh("Right", "box", kRight, glm::vec3(0.5f), right);
        device::RgbaImage image = Render();
        a.GetGameObject().SetActive(false);
        b.GetGameObject().SetActive(false);
        return image;
    }

    glm::vec4 Palette(const char* name) { return *testing_support::ModelPalette().Find(name); }
};

TEST_F(ModelColourRenderTest, EachPartShowsInItsPaletteColourAsABuiltInShapeOfThatColourWould) {
    const device::RgbaImage reference = Reference(Palette("rose"), Palette("mint"));
    AddMesh("Flag", "flag", {0, 0, 3}, glm::vec3(1.0f), glm::vec4(1.0f));
    const device::RgbaImage model = Render();
    Keep(model, "model-colours");
    for (const glm::vec3& place : {kLeft, kRight}) {
        const Rgba drawn = At(model, place);
        const Rgba expected = At(reference, place);
        EXPECT_TRUE(Near(drawn, expected, 2)) << Show(drawn) << " vs " << Show(expected);
    }
    EXPECT_GT(At(model, kLeft)[0], At(model, kLeft)[1] + 40) << "rose is red";
    EXPECT_GT(At(model, kRight)[1], At(model, kRight)[0]) << "mint is green";
}

TEST_F(ModelColourRenderTest, TheObjectsColourMultipliesTheModels) {
    const glm::vec4 sky = Palette("sky");
    // Multiplied in linear light, as the shader does: rose x sky and mint x sky.
    const auto times = [](glm::vec4 a, glm::vec4 b) {
        using device::render::ColourSpace;
        const glm::vec3 product = ColourSpace::ToLinear(glm::vec3(a)) * ColourSpace::ToLinear(glm::vec3(b));
        return glm::vec4(ColourSpace::ToDisplay(product.r), ColourSpace::ToDisplay(product.g),
                         ColourSpace::ToDisplay(product.b), 1.0f);
    };
    const device::RgbaImage reference = Reference(times(Palette("rose"), sky), times(Palette("mint"), sky));
    AddMesh("Flag", "flag", {0, 0, 3}, glm::vec3(1.0f), sky);
    const device::RgbaImage model = Render();
    for (const glm::vec3& place : {kLeft, kRight}) {
        EXPECT_TRUE(Near(At(model, place), At(reference, place), 2))
            << Show(At(model, place)) << " vs " << Show(At(reference, place));
    }
}

// Skinned meshes carry no colour: one with a model draws in the model's colours, not a skin tone.
TEST_F(ModelColourRenderTest, ASkinnedMeshWithAModelDrawsInTheModelsColours) {
    const device::RgbaImage reference = Reference(Palette("rose"), Palette("mint"));
    platform::GameObject& object = Scene().CreateObject("Flag");
    object.GetTransform().SetPosition({0, 0, 3});
    object.AddComponent<platform::SkinnedMesh>().mesh = "flag";
    const device::RgbaImage model = Render();
    for (const glm::vec3& place : {kLeft, kRight}) {
        EXPECT_TRUE(Near(At(model, place), At(reference, place), 2))
            << Show(At(model, place)) << " vs " << Show(At(reference, place));
    }
}

} // namespace
