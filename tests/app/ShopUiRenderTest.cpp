// The shipped shop's UI drawn offscreen as a phone would show it, each screen also written to
// /tmp/ui/shop-*.png to look at.
#include "app/Assets.h"
#include "app/GameData.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "support/OffscreenUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using testing_support::OffscreenUi;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ShopUiRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override {
        ASSERT_TRUE(ui.Ready());
        platform::Screen::SetSize(kWidth, kHeight);
        MainCamera::isFollow = false;
        app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
        engine.RunFrames(3);
    }
    void Show(const std::string& path) {
        platform::GameObject* object = engine.ActiveScene().FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        object->SetActive(true);
    }

    platform::Engine engine{7};
    OffscreenUi ui{kWidth, kHeight};
};

TEST_F(ShopUiRenderTest, EachScreenOfTheShopDrawsItsUiInAFewDrawCalls) {
    struct Case {
        const char* name;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {.name = "main", .shown = {}},
        {.name = "outfits", .shown = {"/UI/MainPage#off", "/Levels/Entry/OutfitCanvas/OutfitPanel"}},
        {.name = "settings", .shown = {"/UI/SettingsMenu/Panel"}},
        {.name = "complete",
         .shown = {"/UI/MainPage#off", "/UI/LevelComplete", "/UI/LevelComplete/RewardPopup",
                   "/UI/LevelComplete/Next", "/UI/LevelComplete/UnlockScissors"}},
        {.name = "developer", .shown = {"/UI/DeveloperMode/LoginPanel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : c.shown) {
            const auto hash = path.find('#');
            platform::GameObject* object = engine.ActiveScene().FindPath(path.substr(0, hash));
            ASSERT_NE(object, nullptr) << path;
            object->SetActive(hash == std::string::npos);
        }
        engine.Frame();
        // Over the colour the shop's walls come near, as the 3D view would be.
        const device::RgbaImage image = ui.Draw(engine.ActiveScene(), {0.85f, 0.75f, 0.62f, 1.0f});
        OffscreenUi::Save(image, std::string("shop-") + c.name);
        const int background = image.pixels[0] << 16 | image.pixels[1] << 8 | image.pixels[2];
        int drawn = 0;
        std::set<int> colours;
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            const int packed = image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2];
            drawn += packed != background ? 1 : 0;
            colours.insert(packed);
        }
        EXPECT_GT(drawn, kWidth * kHeight / 50) << "the UI covers a good part of the screen";
        EXPECT_GT(colours.size(), 20u) << "text and panels in several colours, edges smoothed";
        EXPECT_LE(ui.Stats().drawCalls, 4);
        EXPECT_GT(ui.Stats().drawCalls, 0);
        for (const std::string& path : c.shown) {
            const auto hash = path.find('#');
            engine.ActiveScene().FindPath(path.substr(0, hash))->SetActive(hash != std::string::npos);
        }
    }
}

} // namespace
