// The shipped shop against the shipped image files: every picture and texture the scene names is drawn
// from them, as the kind its user needs, and the tape's marks are inches as the measuring stage reads
// them.
#include "app/Assets.h"
#include "app/GameData.h"
#include "device/images/ImageLibrary.h"
#include "device/images/ImagePainter.h"
#include "game/GameTypes.h"
#include "game/stages/InchReading.h"
#include "game/stages/TapeRope.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

using device::images::ImageLibrary;

class ImageAssetsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override { app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json"); }

    // Every object of the scene, shown or hidden.
    void ForEachObject(const std::function<void(const platform::GameObject&)>& visit) {
        std::function<void(const platform::Transform&)> walk = [&](const platform::Transform& t) {
            visit(t.GetGameObject());
            for (const platform::Transform* child : t.Children()) {
                walk(*child);
            }
        };
        for (const platform::GameObject* root : engine.ActiveScene().RootObjects()) {
            walk(root->GetTransform());
        }
    }

    platform::Engine engine{7};
    const ImageLibrary library =
        ImageLibrary::Load(app::Assets::Root() + "/images", app::Assets::Root() + "/palette.json");
};

TEST_F(ImageAssetsTest, EverySpriteAndTextureTheShopNamesIsDrawn) {
    std::set<std::string> sprites;
    std::set<std::string> textures;
    ForEachObject([&](const platform::GameObject& object) {
        for (const platform::Image* image : object.GetComponents<platform::Image>()) {
            if (!image->sprite.empty()) {
                sprites.insert(image->sprite);
            }
        }
        for (const platform::MeshRenderer* mesh : object.GetComponents<platform::MeshRenderer>()) {
            if (!mesh->texture.empty()) {
                textures.insert(mesh->texture);
            }
        }
        for (const platform::LineRenderer* line : object.GetComponents<platform::LineRenderer>()) {
            if (!line->texture.empty()) {
                textures.insert(line->texture);
            }
        }
    });
    EXPECT_GE(sprites.size(), 25u) << "the walk reaches hidden panels too";
    EXPECT_GE(textures.size(), 8u);
    for (const std::string& name : sprites) {
        const auto* recipe = library.Find(name);
        EXPECT_TRUE(recipe != nullptr && recipe->sprite) << "no sprite " << name;
    }
    for (const std::string& name : textures) {
        const auto* recipe = library.Find(name);
        EXPECT_TRUE(recipe != nullptr && !recipe->sprite) << "no texture " << name;
    }
}

// The rope's u grows by repeatsPerUnit a unit of drawn tape; the length reading counts an inch every
// 1 / (Along(1) - Along(0)) units. One inch of tape must be the spacing of the texture's long ticks.
TEST_F(ImageAssetsTest, TheTapesLongTicksAreAnInchApartAsTheMeasurementReadsInches) {
    const platform::GameObject* rope =
        engine.ActiveScene().FindPath("/Levels/Measurement/HandDock/MeasuringHand/Tape/Rope");
    ASSERT_NE(rope, nullptr);
    const TapeRope* tape = rope->GetComponent<TapeRope>();
    ASSERT_NE(tape, nullptr);
    const float inchesPerUnit = InchReading::Along(1.0f) - InchReading::Along(0.0f);
    const float uPerInch = tape->repeatsPerUnit / inchesPerUnit;

    const auto* recipe = library.Find(rope->GetComponent<platform::LineRenderer>()->texture);
    ASSERT_NE(recipe, nullptr);
    const device::RgbaImage image = device::images::ImagePainter::Paint(*recipe);
    // Long ticks reach deepest: count where they start along a row near their foot.
    int deepest = 0;
    for (int y = 0; y < image.height; ++y) {
        if (image.pixels[image.IndexOf(0, y)] < 128) {
            deepest = y;
        }
    }
    ASSERT_GT(deepest, 8);
    int ticks = 0;
    for (int x = 0; x < image.width; ++x) {
        const bool dark = image.pixels[image.IndexOf(x, deepest)] < 128;
        const bool before = image.pixels[image.IndexOf((x + image.width - 1) % image.width, deepest)] < 128;
        ticks += dark && !before ? 1 : 0;
    }
    ASSERT_GT(ticks, 0);
    const float uBetweenTicks = 1.0f / static_cast<float>(ticks);
    EXPECT_NEAR(uBetweenTicks, uPerInch, 0.01f * uPerInch);
}

} // namespace
