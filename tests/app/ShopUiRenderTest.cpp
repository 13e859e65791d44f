// The shipped shop's UI drawn offscreen as a phone would show it, each screen also written to
// /tmp/ui/shop-*.png to look at.
#include "app/Assets.h"
#include "app/GameData.h"
#include "device/images/ImageLibrary.h"
#include "device/images/SpriteSheet.h"
#include "device/render/UiSpriteAtlas.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/OffscreenUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::OffscreenUi;

namespace {

// Loads the shop scene, switches its panels on and off by path, draws the UI into an image in
// memory and judges it by pixel colours and draw-call counts. Each test follows the same order:
// change objects, run a frame, draw, then read pixels and statistics, which describe the latest
// draw. Labels and world-space canvases are located in the picture through their screen rectangle
// or the camera, so the screen size and the image size must agree.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

class ShopUiRenderTest : public testing::Test {
protected:
    // Runs once for the suite, ahead of the first scene load, so the game's types are registered
    // by the time a scene is read.
    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so nothing is drawn
        // without a working offscreen target.
        ASSERT_TRUE(ui.Ready());
        // The shipped sprites, as the game draws them.
        const std::string root = app::Assets::Root();
        const auto images = device::images::ImageLibrary::Load(root + "/images", root + "/palette.json");
        ui.Ui().SetSprites(std::make_unique<device::render::UiSpriteAtlas>(
            device::images::SpriteSheet::Pack(images.Sprites())));
        // Static state shared by the whole process, so it is set again for every test, before the
        // scene loads and its first frames run.
        platform::Screen::SetSize(kWidth, kHeight);
        // Off before any frame runs, because the measurement test places /MainCamera by hand and
        // then runs one more frame.
        MainCamera::isFollow = false;
        app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
        engine.RunFrames(3);
    }

    // googletest builds a new fixture for each test, so panels one test leaves switched on do not
    // reach the next.
    platform::Engine engine{7};
    OffscreenUi ui{kWidth, kHeight};
};

TEST_F(ShopUiRenderTest, EachScreenOfTheShopDrawsItsUiInAFewDrawCalls) {
    struct Case {
        const char* name;
        // Scene paths to switch for this screen: a plain path goes on, one with a '#' goes off.
        // Only the '#' is looked for; the word after it is for the reader.
        std::vector<std::string> shown;
    };
    // The cases share one engine, so each starts from what the previous one put back. An empty
    // list draws the scene as loaded. A child shows only if its parents are active, which is why
    // LevelComplete is listed along with its parts.
    const std::vector<Case> cases = {
        {.name = "main", .shown = {}},
        {.name = "outfits", .shown = {"/UI/MainPage#off", "/Levels/Entry/OutfitCanvas/OutfitPanel"}},
        {.name = "settings", .shown = {"/UI/SettingsMenu/Panel"}},
        {.name = "complete",
         .shown = {"/UI/MainPage#off", "/UI/LevelComplete", "/UI/LevelComplete/RewardPopup",
                   "/UI/LevelComplete/Next", "/UI/LevelComplete/UnlockScissors"}},
        {.name = "developer", .shown = {"/UI/DeveloperMode/LoginPanel"}},
        {.name = "fail", .shown = {"/UI/MainPage#off", "/UI/Fail"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& path : c.shown) {
            const auto hash = path.find('#');
            // For "/UI/MainPage#off" hash is 12 and substr keeps "/UI/MainPage"; without a '#'
            // hash is npos and substr keeps the whole path.
            platform::GameObject* object = engine.ActiveScene().FindPath(path.substr(0, hash));
            ASSERT_NE(object, nullptr) << path;
            object->SetActive(hash == std::string::npos);
            // Panels the game pops in from nothing are shown at their full size.
            object->GetTransform().SetLocalScale(glm::vec3(1.0f));
        }
        engine.Frame();
        // Checked after the frame and through the hierarchy, so a panel under a hidden parent, or
        // one switched back during the frame, fails here rather than as a puzzling picture.
        for (const std::string& path : c.shown) {
            const auto hash = path.find('#');
            EXPECT_EQ(engine.ActiveScene().FindPath(path.substr(0, hash))->ActiveInHierarchy(),
                      hash == std::string::npos)
                << path;
        }
        // Over the colour the shop's walls come near, as the 3D view would be.
        const device::RgbaImage image = ui.Draw(engine.ActiveScene(), {0.85f, 0.75f, 0.62f, 1.0f});
        OffscreenUi::Save(image, std::string("shop-") + c.name);
        // The first pixel stands for the background, packed as 0xRRGGBB: 232, 117, 138 becomes
        // 0xE8758A. If a panel covers that corner, its colour becomes the reference instead.
        const int background = image.pixels[0] << 16 | image.pixels[1] << 8 | image.pixels[2];
        int drawn = 0;
        std::set<int> colours;
        // Four bytes a pixel; the alpha byte is left out of the comparison.
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            const int packed = image.pixels[i] << 16 | image.pixels[i + 1] << 8 | image.pixels[i + 2];
            drawn += packed != background ? 1 : 0;
            colours.insert(packed);
        }
        // 540 * 960 / 50 is 10368 pixels, two percent of the screen.
        EXPECT_GT(drawn, kWidth * kHeight / 50) << "the UI covers a good part of the screen";
        EXPECT_GT(colours.size(), 20u) << "text and panels in several colours, edges smoothed";
        EXPECT_LE(ui.Stats().drawCalls, 4);
        EXPECT_GT(ui.Stats().drawCalls, 0);
        // Flips each switch back instead of restoring a remembered state, so a case should list
        // only paths whose loaded state is the opposite of what it asks for. Scales stay at one.
        for (const std::string& path : c.shown) {
            const auto hash = path.find('#');
            engine.ActiveScene().FindPath(path.substr(0, hash))->SetActive(hash != std::string::npos);
        }
    }
}

// Pixels of `image` within an object's rectangle on screen near each colour, as shares of the rectangle.
struct Shares {
    // Fractions from 0 to 1 that need not add up to 1: a smoothed edge pixel may match neither
    // colour, and a pixel within tolerance of both counts in both.
    float near = 0.0f;
    float other = 0.0f;
};

Shares SharesIn(const device::RgbaImage& image, const platform::Rect& rect, const testing_support::Rgba& near,
                const testing_support::Rgba& other) {
    int total = 0;
    int nearCount = 0;
    int otherCount = 0;
    // Bounds are truncated and the far edge is left out: x from 10.6 to 14.2 visits columns 10 to
    // 13.
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.Max().y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.Max().x); ++x) {
            const testing_support::Rgba pixel = OffscreenUi::At(image, x, y);
            ++total;
            nearCount += testing_support::Near(pixel, near, 12) ? 1 : 0;
            otherCount += testing_support::Near(pixel, other, 12) ? 1 : 0;
        }
    }
    // An empty rectangle divides by one and gives shares of zero, which fail the caller's
    // thresholds instead of turning into NaN.
    const float all = static_cast<float>(std::max(total, 1));
    return {.near = static_cast<float>(nearCount) / all, .other = static_cast<float>(otherCount) / all};
}

// Text is white on rose buttons and ink on the light panels and buttons, in the palette's colours.
TEST_F(ShopUiRenderTest, LabelsAreWhiteOnRoseAndInkOnLight) {
    // Written out here rather than read from palette.json, so a change to these palette colours
    // has to be repeated here.
    const testing_support::Rgba rose{232, 117, 138, 255};
    const testing_support::Rgba white{255, 255, 255, 255};
    const testing_support::Rgba cream{255, 244, 230, 255};
    const testing_support::Rgba ink{59, 48, 73, 255};
    const testing_support::Rgba lavender{201, 184, 240, 255};
    platform::Scene& scene = engine.ActiveScene();
    scene.FindPath("/UI/SettingsMenu/Panel")->SetActive(true);
    // One picture serves both the main page's button and the settings window, so the backdrop is
    // kept out of it to leave the button's colours as they are.
    scene.FindPath("/UI/SettingsMenu/Panel/Backdrop")->SetActive(false);
    engine.Frame();
    const device::RgbaImage image = ui.Draw(scene, {0.85f, 0.75f, 0.62f, 1.0f});
    OffscreenUi::Save(image, "shop-labels");
    const auto screenRect = [&](const std::string& path) {
        return scene.FindPath(path)->GetComponent<platform::RectTransform>()->ScreenRect();
    };
    const struct {
        const char* path;
        testing_support::Rgba ground;
        testing_support::Rgba text;
    } cases[] = {
        {.path = "/UI/MainPage/TapToStart", .ground = rose, .text = white},
        {.path = "/UI/SettingsMenu/Panel/Window/Title", .ground = cream, .text = rose},
        {.path = "/UI/SettingsMenu/Panel/Window/Sound", .ground = white, .text = ink},
        {.path = "/UI/SettingsMenu/Panel/Window/RateUs", .ground = lavender, .text = ink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Shares shares = SharesIn(image, screenRect(c.path), c.ground, c.text);
        // In a 200 by 50 rectangle, more than 3000 pixels must match the ground but only more than
        // 100 the text, since letter strokes cover little of a label.
        EXPECT_GT(shares.near, 0.3f) << "the ground";
        EXPECT_GT(shares.other, 0.01f) << "the label's own colour";
    }
}

TEST_F(ShopUiRenderTest, TheMeasuringStagesWorldSpaceNotesDrawWhereTheCameraSeesThem) {
    platform::Scene& scene = engine.ActiveScene();
    // A failed ASSERT inside this lambda leaves only the lambda, so the test itself carries on.
    const auto show = [&](const std::string& path, bool shown) {
        platform::GameObject* object = scene.FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        object->SetActive(shown);
        // Only a scale of exactly zero is replaced; any other scale is kept, because world-space
        // canvases may depend on it for their size.
        if (object->GetTransform().LocalScale() == glm::vec3(0.0f)) {
            object->GetTransform().SetLocalScale(glm::vec3(1.0f));
        }
    };
    show("/UI/MainPage", false);
    show("/Levels/Entry", false);
    for (const char* path : {"/Levels/Measurement", "/Levels/Measurement/MeasurePanel",
                             "/Levels/Measurement/Speech", "/Levels/Measurement/SizeNotes/Note0",
                             "/Levels/Measurement/SizeNotes/Note1", "/Levels/Measurement/SizeNotes/Done0"}) {
        show(path, true);
    }
    scene.FindPath("/Levels/Measurement/Speech/Canvas/Line")->GetComponent<platform::Text>()->text =
        "Not too tight!";
    scene.FindPath("/Levels/Measurement/MeasurePanel/Canvas/Reading")->GetComponent<platform::Text>()->text =
        "34 in";
    scene.FindPath("/Levels/Measurement/VerdictCanvas/Verdict")->GetComponent<platform::Text>()->text =
        "PERFECT";
    // Where the measuring stage looks from: just ahead of the counter, at the customer's chest.
    platform::Transform& rig = scene.FindPath("/MainCamera")->GetTransform();
    rig.SetPosition({0.0f, 2.75f, 7.9f});
    rig.SetEulerAngles({5.0f, 0.0f, 0.0f});
    engine.Frame();

    const device::RgbaImage image = ui.Draw(scene, {0.85f, 0.75f, 0.62f, 1.0f});
    OffscreenUi::Save(image, "shop-measurement");
    const platform::Camera* camera = platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // A corner pixel serves as the background, so the notes must stay clear of that corner.
    const testing_support::Rgba background = testing_support::PixelOf(image, 0, kHeight - 1);
    for (const char* path :
         {"/Levels/Measurement/Speech/Canvas", "/Levels/Measurement/MeasurePanel/Canvas"}) {
        SCOPED_TRACE(path);
        // x and y pick the pixel to read, while z is the distance ahead of the camera and is
        // checked before they are used.
        const glm::vec3 at = camera->WorldToScreenPoint(scene.FindPath(path)->GetTransform().Position());
        ASSERT_GT(at.z, 0.0f) << "ahead of the camera";
        const testing_support::Rgba middle =
            OffscreenUi::At(image, static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_FALSE(testing_support::Near(middle, background, 8)) << testing_support::Show(middle);
    }
    EXPECT_LE(ui.Stats().drawCalls, 4);
}

} // namespace
