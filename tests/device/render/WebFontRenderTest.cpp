// The browser's smaller atlas draws the shipped UI's texts at phone sizes as the desktop's atlas does: the
// same pixels but for a few along the outlines.
#include "device/render/UiSceneText.h"
#include "platform/core/Screen.h"
#include "platform/engine/EngineTypes.h"
#include "support/OffscreenUi.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using device::RgbaImage;
using testing_support::BoxText;
using testing_support::CanvasText;
using testing_support::LabelText;
using testing_support::OffscreenUi;

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 160;

struct Label {
    const char* name = "";
    const char* text = "";
    float size = 0.0f;
    const char* colour = "";
    std::array<float, 4> background{};
};

// A quarter of the way from one colour to another: more than an outline's shading moves.
constexpr int kClearly = 64;

// How far apart two pixels are: the largest difference of their colour channels.
int Distance(const std::uint8_t* a, const std::uint8_t* b) {
    int distance = 0;
    for (std::size_t c = 0; c < 3; ++c) {
        distance = std::max(distance, std::abs(a[c] - b[c]));
    }
    return distance;
}

class WebFontRenderTest : public testing_support::SceneFixture {
protected:
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    // The label drawn with the atlas in `atlasPath` alone: with no font to bake from instead, an atlas
    // that cannot be read shows as placeholder bars. One GL context at a time, so each is made and gone.
    RgbaImage Draw(const Label& label, const std::string& atlasPath) {
        OffscreenUi ui(kWidth, kHeight, "/no/such/font.ttf", atlasPath);
        platform::Screen::SetSize(kWidth, kHeight);
        const std::string box = BoxText("Label", 10, 10, kWidth - 20, kHeight - 20,
                                        LabelText(label.text, label.size, "MiddleCenter", label.colour));
        EXPECT_TRUE(testing_support::LoadSceneText(engine, "ui.json",
                                                   testing_support::SceneOf(CanvasText("C", 0, box))));
        engine.Frame();
        return ui.Draw(engine.ActiveScene(), label.background);
    }
};

TEST_F(WebFontRenderTest, ShippedTextsDrawAsWithTheDesktopsAtlas) {
    const std::vector<Label> labels = {
        {.name = "title",
         .text = "LEVEL COMPLETE!",
         .size = 72.0f,
         .colour = "[1, 1, 1, 1]",
         .background = {0.9f, 0.45f, 0.6f, 1.0f}},
        {.name = "dialogue",
         .text = "Hi! I need a dress for my Wedding",
         .size = 28.0f,
         .colour = "[0, 0, 0, 1]",
         .background = {1.0f, 1.0f, 1.0f, 1.0f}},
        {.name = "verdict",
         .text = "Ouch, too tight! 42%",
         .size = 44.0f,
         .colour = "[0.2, 0.1, 0.3, 1]",
         .background = {1.0f, 0.9f, 0.5f, 1.0f}},
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(label.name);
        const RgbaImage desktop = Draw(label, HEMLINE_UI_ATLAS);
        const RgbaImage web = Draw(label, HEMLINE_WEB_ATLAS);
        OffscreenUi::Save(web, std::string("web-font-") + label.name);
        ASSERT_EQ(web.pixels.size(), desktop.pixels.size());
        // The top-left pixel is the background: the label's box keeps off the frame's edges.
        const std::uint8_t* paper = desktop.pixels.data();
        int ink = 0;
        int apart = 0;
        for (std::size_t at = 0; at < desktop.pixels.size(); at += 4) {
            ink += Distance(&desktop.pixels[at], paper) > kClearly ? 1 : 0;
            apart += Distance(&desktop.pixels[at], &web.pixels[at]) > kClearly ? 1 : 0;
        }
        EXPECT_GT(ink, 1000) << "the text is drawn";
        EXPECT_LT(apart, ink / 100) << "at most one of the text's pixels in a hundred differs clearly";
    }
}

} // namespace
