// The shipped shop's particle effects as a designer set them: each draws a shape of its own (none is
// left a plain card) in the palette's colours.
#include "game/shipped/ShopSceneSupport.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEffect.h"

#include <cmath>
#include <fstream>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using platform::ParticleEffect;

// The palette's colours (assets/palette.json, "#RRGGBB" by name), in 0..1.
std::vector<glm::vec3> PaletteColours() {
    std::ifstream in(std::string(HEMLINE_ASSETS_DIR) + "/palette.json");
    const nlohmann::json palette = nlohmann::json::parse(in);
    std::vector<glm::vec3> colours;
    for (const auto& [name, hex] : palette.at("colors").items()) {
        const auto value = static_cast<unsigned>(std::stoul(hex.get<std::string>().substr(1), nullptr, 16));
        const auto channel = [value](unsigned shift) {
            return static_cast<float>((value >> shift) & 0xFFU) / 255.0f;
        };
        colours.emplace_back(channel(16), channel(8), channel(0));
    }
    return colours;
}

bool Within(glm::vec3 a, glm::vec3 b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class ShopParticlesTest : public testing_support::ShippedShopFixture {
protected:
    void SetUp() override { LoadShop(); }

    // Every effect of the scene, inactive objects included.
    std::vector<ParticleEffect*> Effects() {
        std::vector<ParticleEffect*> effects;
        for (platform::GameObject* root : engine.ActiveScene().RootObjects()) {
            for (ParticleEffect* effect : root->GetComponentsInChildren<ParticleEffect>(true)) {
                effects.push_back(effect);
            }
        }
        return effects;
    }
};

TEST_F(ShopParticlesTest, EveryEffectDrawsAShapeOfItsOwnInThePalettesColours) {
    const std::vector<glm::vec3> palette = PaletteColours();
    ASSERT_GE(palette.size(), 13U);
    const std::vector<ParticleEffect*> effects = Effects();
    ASSERT_FALSE(effects.empty());
    for (const ParticleEffect* effect : effects) {
        SCOPED_TRACE(effect->GetGameObject().Name());
        EXPECT_NE(effect->shape, ParticleEffect::Shape::Square) << "a plain card says nothing";
        EXPECT_FALSE(effect->colors.empty()) << "plain white";
        for (const platform::Color& colour : effect->colors) {
            const glm::vec3 rgb(colour);
            bool named = false;
            for (const glm::vec3& entry : palette) {
                named = named || Within(rgb, entry, 0.004f);
            }
            // Smoke is the one grey: no hue of its own.
            const bool grey = Within(rgb, glm::vec3((rgb.r + rgb.g + rgb.b) / 3.0f), 0.04f);
            EXPECT_TRUE(named || grey) << rgb.r << ", " << rgb.g << ", " << rgb.b;
        }
    }
}

} // namespace
