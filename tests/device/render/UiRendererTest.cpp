/*
 * Builds small UI scenes as JSON text, draws them offscreen and judges the renderer by the pixels
 * read back. The scene-text helpers write canvases, boxes, images and labels; Load hands that text
 * to the engine and runs a frame, and Draw then returns a picture of the active scene. Counting
 * helpers compare regions of that picture with an expected colour or with the background, while
 * the text tests also compare it with glyph boxes laid out from an atlas shared by their suite.
 * The screen size is global state that SetUp puts back, and a sprite source has to be set before
 * the drawing that should use it.
 */
#include "device/render/UiRenderer.h"
#include "device/gl/GlObject.h"
#include "device/render/UiSceneText.h"
#include "device/render/UiSpriteSource.h"
#include "device/text/CharacterSet.h"
#include "device/text/FontAtlas.h"
#include "device/text/TextLayout.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/engine/EngineTypes.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/OffscreenUi.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using device::RgbaImage;
using testing::HasSubstr;
using testing_support::BoxText;
using testing_support::CanvasText;
using testing_support::ImageText;
using testing_support::LabelText;
using testing_support::OffscreenUi;
using testing_support::Rgba;
using testing_support::Show;

namespace {

// The size of both the offscreen target and, after SetUp, the engine's screen, so one UI unit is
// one pixel. Expected regions are written as literal pixels on that basis, and they go wrong if
// just one of the two sizes changes.
constexpr int kWidth = 200;
constexpr int kHeight = 320;
const Rgba kBackground = OffscreenUi::kBackground;

// Pixels of the engine's screen, [x0, x1) x [y0, y1), origin bottom left.
struct Region {
    // Half-open on both axes: {40, 60, 120, 160} holds x 40 to 119 and y 60 to 159, so x1 - x0 is
    // the width and neighbouring regions share no pixel.
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    // Shrunk (or, negative, grown) by `margin` on every side.
    Region Inset(int margin) const { return {x0 + margin, y0 + margin, x1 - margin, y1 - margin}; }
};

// How many pixels of `region` are not near `colour`, the first of them described in `first`.
int CountOther(const RgbaImage& image, const Region& region, const Rgba& colour, std::string& first) {
    // `first` is written only when a pixel fails, so it can keep text from an earlier call.
    // Callers print it just when the count is not 0, and then it belongs to this call.
    int count = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            const Rgba pixel = OffscreenUi::At(image, x, y);
            // The increment sits behind &&, so it runs for failing pixels alone, and comparing the
            // old value with 0 picks out the first of them in row order, from the bottom up.
            if (!testing_support::Near(pixel, colour) && count++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Show(pixel);
            }
        }
    }
    return count;
}

// How many pixels outside `region` are not the background.
int CountOutside(const RgbaImage& image, const Region& region, std::string& first) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba pixel = OffscreenUi::At(image, x, y);
            // Pixels inside the region are skipped whatever their colour. A test that wants the
            // shape exactly pairs this with CountOther: one finds holes, the other finds spill.
            if (!region.Contains(x, y) && !testing_support::Near(pixel, kBackground) && count++ == 0) {
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Show(pixel);
            }
        }
    }
    return count;
}

// Ink is a pixel whose red, green and blue differences from the background add up to more than 90;
// alpha is ignored. A pixel 30 off in all three channels sums to 90 and is not ink, one 31 off
// sums to 93 and is. Faint antialiased fringes therefore drop out of ink counts and boxes.
bool IsInk(const Rgba& pixel) {
    return std::abs(pixel[0] - kBackground[0]) + std::abs(pixel[1] - kBackground[1]) +
               std::abs(pixel[2] - kBackground[2]) >
           90;
}

// The pixels drawn on: their count and bounding box (empty when none).
struct Ink {
    int count = 0;
    // Starts inside out, so the first inked pixel replaces all four sides through min and max.
    // With no ink it stays {200, 320, 0, 0}, which contains no point and has negative width, so
    // check the count before trusting the box.
    Region box{kWidth, kHeight, 0, 0};
};

Ink InkOf(const RgbaImage& image) {
    Ink ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (IsInk(OffscreenUi::At(image, x, y))) {
                ++ink.count;
                // The + 1 keeps the far sides exclusive: a single inked pixel at (5, 7) gives {5,
                // 7, 6, 8}, a box 1 wide and 1 high.
                ink.box = {std::min(ink.box.x0, x), std::min(ink.box.y0, y), std::max(ink.box.x1, x + 1),
                           std::max(ink.box.y1, y + 1)};
            }
        }
    }
    return ink;
}

// Counts pixels where red, green or blue differs by more than 40, so small blending differences
// pass as equal. The break counts a pixel once however many channels differ. The loop runs over
// the size of `a` and indexes `b` alike, so both pictures need the same dimensions.
int CountDifferent(const RgbaImage& a, const RgbaImage& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > 40) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// GoogleTest makes a new fixture object for each test, so `ui` is new too: sprites set, or
// warnings already given, by one test do not carry over into the next.
class UiRendererTest : public testing_support::SceneFixture {
protected:
    // The scene texts name their components by type, such as "Canvas" or "Button", so the engine's
    // types are registered before any test of the suite loads one.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }
    void SetUp() override {
        ASSERT_TRUE(ui.Ready());
        // The screen size is static and outlives a test. One test halves it, so it is set again
        // here before each test.
        platform::Screen::SetSize(kWidth, kHeight);
    }

    // `roots` is one or more JSON objects joined by commas, without the enclosing brackets. A
    // failed ASSERT returns from Load alone: the frame is skipped, but the calling test goes on.
    void Load(const std::string& roots) {
        ASSERT_TRUE(testing_support::LoadSceneText(engine, "ui.json", testing_support::SceneOf(roots)));
        engine.Frame();
    }
    // Runs no engine frame. A change that takes effect during a frame, such as a press, needs
    // engine.Frame() first, while fields the renderer reads for itself show at once, as the
    // button's `interactable` does below.
    RgbaImage Draw() { return ui.Draw(engine.ActiveScene()); }

    OffscreenUi ui{kWidth, kHeight};
};

TEST_F(UiRendererTest, AnImageDrawsItsColourInsideItsRectangleAndNothingOutside) {
    // BoxText takes left, bottom, width and height, whereas Region takes two corners: 40, 60, 80,
    // 100 becomes {40, 60, 120, 160}. The colour 0.5 is 127.5 of 255 and reads back as 128; 0.25
    // is 63.75 and reads back as 64.
    Load(CanvasText("C", 0, BoxText("Panel", 40, 60, 80, 100, ImageText("[1, 0.5, 0.25, 1]"))));
    const RgbaImage image = Draw();
    OffscreenUi::Save(image, "image-rect");
    std::string first;
    EXPECT_EQ(CountOther(image, {40, 60, 120, 160}, {255, 128, 64, 255}, first), 0) << first;
    EXPECT_EQ(CountOutside(image, {40, 60, 120, 160}, first), 0) << first;
}

TEST_F(UiRendererTest, AFilledImageCoversItsFillAmountFromItsOrigin) {
    struct Case {
        const char* name;
        const char* method;
        int origin;
        float amount;
        // The part of the 100 by 80 rectangle that should be coloured. Half of the width is 50,
        // giving x 40 to 90 from the left or 90 to 140 from the right; a quarter of the height is
        // 20, giving y 120 to 140 from the top.
        Region covered;
    };
    // The rectangle is (40, 60) to (140, 140).
    const std::vector<Case> cases = {
        {.name = "horizontal from the left",
         .method = "Horizontal",
         .origin = 0,
         .amount = 0.5f,
         .covered = {40, 60, 90, 140}},
        {.name = "horizontal from the right",
         .method = "Horizontal",
         .origin = 1,
         .amount = 0.5f,
         .covered = {90, 60, 140, 140}},
        {.name = "vertical from the bottom",
         .method = "Vertical",
         .origin = 0,
         .amount = 0.5f,
         .covered = {40, 60, 140, 100}},
        {.name = "vertical from the top",
         .method = "Vertical",
         .origin = 1,
         .amount = 0.25f,
         .covered = {40, 120, 140, 140}},
        {.name = "full", .method = "Vertical", .origin = 0, .amount = 1.0f, .covered = {40, 60, 140, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw strings are pieces of JSON that close around the case's method, origin and
        // amount; together they form the extra fields of the image. Loading again for each case
        // leaves nothing of the previous fill in the picture.
        Load(CanvasText(
            "C", 0,
            BoxText("Bar", 40, 60, 100, 80,
                    ImageText("[0, 1, 0, 1]", R"("type": "Filled", "fillMethod": ")" + std::string(c.method) +
                                                  R"(", "fillOrigin": )" + std::to_string(c.origin) +
                                                  R"(, "fillAmount": )" + std::to_string(c.amount)))));
        const RgbaImage image = Draw();
        std::string first;
        EXPECT_EQ(CountOther(image, c.covered, {0, 255, 0, 255}, first), 0) << first;
        EXPECT_EQ(CountOutside(image, c.covered, first), 0) << first;
    }
}

TEST_F(UiRendererTest, CanvasesDrawBySortingOrderAndAHierarchyParentsFirst) {
    struct Case {
        const char* name;
        std::string scene;
        Rgba atOverlap;
    };
    const std::string red = ImageText("[1, 0, 0, 1]");
    const std::string blue = ImageText("[0, 0, 1, 1]");
    // Red covers 50 to 150 and blue 100 to 200 on both axes, so they overlap from 100 to 150. Red
    // is written first in the scene, which is what the equal-orders case depends on.
    const auto twoCanvases = [&](int redOrder, int blueOrder) {
        return CanvasText("Red", redOrder, BoxText("A", 50, 50, 100, 100, red)) + "," +
               CanvasText("Blue", blueOrder, BoxText("B", 100, 100, 100, 100, blue));
    };
    const std::vector<Case> cases = {
        {.name = "higher order on top", .scene = twoCanvases(5, 1), .atOverlap = {255, 0, 0, 255}},
        {.name = "lower order below", .scene = twoCanvases(1, 5), .atOverlap = {0, 0, 255, 255}},
        {.name = "equal orders: the later made on top",
         .scene = twoCanvases(3, 3),
         .atOverlap = {0, 0, 255, 255}},
        {.name = "a child over its parent",
         .scene = CanvasText(
             "C", 0, BoxText("Parent", 50, 50, 100, 100, blue, BoxText("Child", 50, 50, 100, 100, red))),
         .atOverlap = {255, 0, 0, 255}},
        {.name = "a later sibling over an earlier one's child",
         .scene = CanvasText("C", 0,
                             BoxText("First", 0, 0, 10, 10, "", BoxText("Child", 50, 50, 100, 100, red)) +
                                 "," + BoxText("Second", 100, 100, 100, 100, blue)),
         .atOverlap = {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.scene);
        const RgbaImage image = Draw();
        // (125, 125) lies inside both rectangles in all five scenes. In the last one the red child
        // is far outside its 10 by 10 parent, so the case also needs children to be drawn
        // unclipped by their parent's rectangle.
        EXPECT_EQ(OffscreenUi::At(image, 125, 125), c.atOverlap) << Show(OffscreenUi::At(image, 125, 125));
    }
}

TEST_F(UiRendererTest, WhatIsHiddenIsNotDrawn) {
    struct Case {
        const char* name;
        std::function<void()> hide;
    };
    // The lambdas look their objects up by path when called, after the case's scene has been
    // loaded. Looking them up while this table is built would find no scene to search.
    const std::vector<Case> cases = {
        {.name = "shown (the control)", .hide = [] {}},
        {.name = "object inactive", .hide = [this] { At("/C/Group/Panel").SetActive(false); }},
        {.name = "parent inactive", .hide = [this] { At("/C/Group").SetActive(false); }},
        {.name = "image disabled",
         .hide = [this] { Get<platform::Image>("/C/Group/Panel").SetEnabled(false); }},
        {.name = "canvas disabled", .hide = [this] { Get<platform::Canvas>("/C").SetEnabled(false); }},
        {.name = "see-through colour",
         .hide = [this] { Get<platform::Image>("/C/Group/Panel").color.a = 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading anew undoes what the previous case hid, so a case cannot pass because of an
        // earlier one.
        Load(CanvasText("C", 0,
                        BoxText("Group", 0, 0, 200, 320, "",
                                BoxText("Panel", 40, 40, 120, 120, ImageText("[1, 1, 1, 1]")))));
        c.hide();
        engine.Frame();
        const Ink ink = InkOf(Draw());
        // The control proves that the panel draws at all, 120 x 120 = 14400 pixels; without it the
        // zero counts would also hold for a renderer that drew nothing. Converting to std::string
        // compares the text, not the pointers.
        if (c.name == std::string("shown (the control)")) {
            EXPECT_EQ(ink.count, 120 * 120);
        } else {
            EXPECT_EQ(ink.count, 0);
        }
    }
}

TEST_F(UiRendererTest, AHeldButtonDrawsDarkerAndSunkAndOneNotInteractableDimmed) {
    // The button covers x 50 to 150 and y 100 to 160. Row 99 is therefore the first row below it
    // and row 159 its own top row, the two rows that show whether it has moved down.
    Load(CanvasText("C", 0,
                    BoxText("Go", 50, 100, 100, 60, ImageText("[1, 1, 1, 1]") + R"(, {"type": "Button"})")));
    const RgbaImage idle = Draw();
    EXPECT_EQ(OffscreenUi::At(idle, 100, 130), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(OffscreenUi::At(idle, 100, 99), kBackground) << "below the button";

    // The press has to be followed by a frame before the button counts as held. The expected grey
    // is 255 x 0.94 = 239.7, read back as 240.
    platform::Input::Main().Press({100.0f, 130.0f});
    engine.Frame();
    const RgbaImage held = Draw();
    OffscreenUi::Save(held, "button-held");
    EXPECT_TRUE(testing_support::Near(OffscreenUi::At(held, 100, 130), {240, 240, 240, 255}))
        << "6% darker: " << Show(OffscreenUi::At(held, 100, 130));
    EXPECT_TRUE(IsInk(OffscreenUi::At(held, 100, 99))) << "sunk below its rectangle";
    EXPECT_EQ(OffscreenUi::At(held, 100, 159), kBackground) << "its top edge moved down";

    // Releasing at the same point and running a frame brings the idle look back, so the dimmed
    // colour checked next does not include the darkening of a held button.
    platform::Input::Main().Release({100.0f, 130.0f});
    engine.Frame();
    EXPECT_EQ(OffscreenUi::At(Draw(), 100, 130), (Rgba{255, 255, 255, 255})) << "released";

    Get<platform::Button>("/C/Go").interactable = false;
    // Drawn without a frame in between, so the renderer has to read `interactable` while drawing.
    // The expected value is 255 x 0.78 x 0.5 = 99.45.
    const Rgba dimmed = OffscreenUi::At(Draw(), 100, 130);
    EXPECT_TRUE(testing_support::Near(dimmed, {99, 99, 99, 255})) << "78% at half alpha: " << Show(dimmed);
}

TEST_F(UiRendererTest, AMissingSpriteWarnsOnceAndDrawsARoundedPlaceholder) {
    // Capturing starts before the load, so a warning given while loading would be counted as well
    // as one given while drawing.
    platform::LogCapture log;
    Load(CanvasText("C", 0,
                    BoxText("First", 40, 100, 120, 80,
                            ImageText("[0.2, 0.8, 0.4, 1]", R"("sprite": "no_such_picture")")) +
                        "," +
                        BoxText("Second", 40, 200, 120, 80,
                                ImageText("[0.2, 0.8, 0.4, 1]", R"("sprite": "no_such_picture")")) +
                        "," + BoxText("Plain", 40, 10, 120, 80, ImageText("[0.2, 0.8, 0.4, 1]"))));
    // The first of two frames. Its picture is dropped; it is there so that a warning repeated on
    // the second frame would show up in the count.
    Draw();
    const RgbaImage image = Draw();
    OffscreenUi::Save(image, "missing-sprite");
    std::vector<std::string> warnings;
    for (const platform::LogLine& line : log.Lines()) {
        if (line.level == platform::LogLevel::Warning) {
            warnings.push_back(line.message);
        }
    }
    // ASSERT rather than EXPECT, because the lines below index warnings[0] and an empty list must
    // end the test here. The warning names /C/First, the earlier of the two images that ask for
    // the picture.
    ASSERT_EQ(warnings.size(), 1u) << "one warning for the name, over two images and two frames";
    EXPECT_THAT(warnings[0], HasSubstr("no_such_picture"));
    EXPECT_THAT(warnings[0], HasSubstr("/C/First"));

    // The colour 0.2, 0.8, 0.4 times 255. The first box spans 40 to 160 by 100 to 180, so (40,
    // 100) and (159, 179) are its extreme corner pixels, which rounding leaves as background,
    // while (40, 140) lies halfway up its straight left edge.
    const Rgba green{51, 204, 102, 255};
    EXPECT_EQ(OffscreenUi::At(image, 40, 100), kBackground) << "a rounded corner leaves its corner pixel";
    EXPECT_EQ(OffscreenUi::At(image, 159, 179), kBackground) << "and the opposite one";
    EXPECT_TRUE(testing_support::Near(OffscreenUi::At(image, 100, 140), green)) << "the middle is filled";
    EXPECT_TRUE(testing_support::Near(OffscreenUi::At(image, 40, 140), green))
        << "and the edges between corners";
    EXPECT_TRUE(testing_support::Near(OffscreenUi::At(image, 40, 10), green)) << "no sprite: a square corner";
}

// Mixes what could split a batch: images with and without a sprite name, labels between the
// images, and a second canvas.
TEST_F(UiRendererTest, AllOfTheUiGoesInOneDrawCallWhileOneTextureServes) {
    std::string boxes;
    for (int i = 0; i < 30; ++i) {
        boxes += (i > 0 ? "," : "") +
                 BoxText("B" + std::to_string(i), 5.0f * static_cast<float>(i), 5.0f * static_cast<float>(i),
                         40, 40, ImageText("[1, 1, 1, 1]", i % 2 == 0 ? R"("sprite": "x")" : ""),
                         BoxText("L", 0, 0, 40, 40, LabelText("Go", 14, "MiddleCenter", "[0, 0, 0, 1]")));
    }
    Load(CanvasText("A", 0, boxes) + "," +
         CanvasText("B", 1, BoxText("Top", 0, 0, 200, 40, LabelText("Top", 20, "MiddleCenter"))));
    Draw();
    EXPECT_EQ(ui.Stats().drawCalls, 1);
    EXPECT_EQ(ui.Stats().triangles, 2L * ui.Ui().LastDrawList().QuadCount());
    // Guards against one draw call that holds too little. At least one quad for each of 30 boxes,
    // two glyphs for each of 30 "Go" labels and three for "Top" make 93, and the count must be
    // greater than 92. A placeholder may take more than one quad.
    EXPECT_GT(ui.Ui().LastDrawList().QuadCount(), 30 + 30 * 2 + 3 - 1);
}

TEST_F(UiRendererTest, TheEnginesScreenIsStretchedOverATargetOfAnotherSize) {
    // The screen becomes 100 by 160 while the target stays 200 by 320, so a unit covers two pixels
    // each way. The box of 50 by 160 units should fill 100 by 320 pixels, the left half of the
    // target.
    platform::Screen::SetSize(kWidth / 2, kHeight / 2);
    Load(CanvasText("C", 0, BoxText("Left", 0, 0, kWidth / 4.0f, kHeight / 2.0f, ImageText("[1, 1, 1, 1]"))));
    const RgbaImage image = Draw();
    std::string first;
    EXPECT_EQ(CountOther(image, {0, 0, kWidth / 2, kHeight}, {255, 255, 255, 255}, first), 0) << first;
    EXPECT_EQ(CountOutside(image, {0, 0, kWidth / 2, kHeight}, first), 0) << first;
}

TEST_F(UiRendererTest, ATurnedRectangleDrawsTurned) {
    Load(CanvasText(
        "C", 0,
        R"({"name": "Square", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}}, )" +
            ImageText("[1, 1, 1, 1]") + "]}"));
    // The square has no anchors or position of its own and sits at the middle of the screen. The
    // turn is made after loading, so another frame runs before drawing.
    At("/C/Square").GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    engine.Frame();
    const RgbaImage image = Draw();
    OffscreenUi::Save(image, "turned");
    const int cx = kWidth / 2;
    const int cy = kHeight / 2;
    // Half the side is 30, so a corner turned by 45 degrees reaches 30 x 1.414 = 42.4 along the
    // axis and 38 is inside. The point (27, 27) was inside the upright square, but 27 + 27 = 54 is
    // beyond 42.4, so it is now outside. Both checks would fail on an unturned square.
    EXPECT_TRUE(IsInk(OffscreenUi::At(image, cx + 38, cy))) << "a corner turned onto the x axis";
    EXPECT_FALSE(IsInk(OffscreenUi::At(image, cx + 27, cy + 27))) << "where the corner was";
}

TEST_F(UiRendererTest, AWorldSpaceCanvasDrawsWhereTheCameraSeesIt) {
    // A canvas of 100 by 100 units at scale 0.01 is 1 by 1 in the world, which is why the corners
    // projected below are 0.5 either side of the centre.
    const auto worldCanvas = [](const std::string& name, float z) {
        return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(z) +
               R"(], "scale": [0.01, 0.01, 0.01], "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 100]}},
                  {"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}, )" +
               ImageText("[1, 1, 1, 1]") + "]}";
    };
    Load(R"({"name": "Camera", "components": [{"type": "Camera"}]},)" + worldCanvas("Ahead", 5.0f) + "," +
         worldCanvas("Behind", -5.0f));
    const RgbaImage image = Draw();
    OffscreenUi::Save(image, "world-canvas");
    const platform::Camera& camera = Get<platform::Camera>("/Camera");
    // The expected square comes from the camera's own projection, not from literals, so the test
    // follows the camera's default view. One pixel of slack on each side allows for rounding at
    // the edges.
    const glm::vec3 low = camera.WorldToScreenPoint({-0.5f, -0.5f, 5.0f});
    const glm::vec3 high = camera.WorldToScreenPoint({0.5f, 0.5f, 5.0f});
    const Ink ink = InkOf(image);
    ASSERT_GT(ink.count, 0);
    EXPECT_NEAR(ink.box.x0, low.x, 1.0);
    EXPECT_NEAR(ink.box.y0, low.y, 1.0);
    EXPECT_NEAR(ink.box.x1, high.x, 1.0);
    EXPECT_NEAR(ink.box.y1, high.y, 1.0);
    // The bounding box alone would also fit an outline or scattered pixels. The count must exceed
    // the area less a border of one pixel on each side, hence the 2 taken from width and height.
    EXPECT_GT(ink.count, static_cast<int>((high.x - low.x - 2) * (high.y - low.y - 2)))
        << "the square is filled";
}

// Text, against the glyph boxes the layout gives with the same atlas.
class UiTextTest : public UiRendererTest {
protected:
    // This hides the base class's static function of the same name, and GoogleTest calls just the
    // one found through the derived class. The base is therefore called by hand, or the engine's
    // types would go unregistered when this suite runs alone.
    static void SetUpTestSuite() {
        UiRendererTest::SetUpTestSuite();
        std::string error;
        atlas_ = device::FontAtlas::Bake(HEMLINE_UI_FONT, device::CharacterSet::Ui(),
                                         device::FontAtlasSettings{}, error);
        ASSERT_TRUE(atlas_.has_value()) << error;
    }
    // Frees the atlas when the suite ends instead of leaving it to the destruction of statics at
    // exit.
    static void TearDownTestSuite() { atlas_.reset(); }

    // Replaces the scene with a single label and returns its picture. `box` is given by corners
    // and turned into position and size for BoxText; `text` goes into JSON, so an escape in it has
    // to be valid there.
    RgbaImage DrawLabel(const std::string& text, float size, const std::string& alignment,
                        const Region& box) {
        Load(CanvasText("C", 0,
                        BoxText("Label", static_cast<float>(box.x0), static_cast<float>(box.y0),
                                static_cast<float>(box.x1 - box.x0), static_cast<float>(box.y1 - box.y0),
                                LabelText(text, size, alignment))));
        return Draw();
    }

    // Baked once and read by the tests of this suite. It is empty if baking failed, so
    // dereferencing it relies on the check in SetUpTestSuite.
    static inline std::optional<device::FontAtlas> atlas_;
};

TEST_F(UiTextTest, EachGlyphsInkLiesInsideItsLaidOutBoxAtSmallAndLargeSizes) {
    struct Case {
        const char* name;
        const char* text;
        float size;
    };
    const std::vector<Case> cases = {
        {.name = "small", .text = "Hg", .size = 14.0f},
        {.name = "large", .text = "Hg", .size = 96.0f},
    };
    const Region box{10, 100, 190, 220};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = DrawLabel(c.text, c.size, "MiddleCenter", box);
        OffscreenUi::Save(image, std::string("text-") + c.name);
        // Lays the text out a second time, apart from the renderer, with the same size, alignment
        // and rectangle: a minimum of (10, 100) and a size of 180 by 120 is `box` in the other
        // notation. If the two drift apart, ink is compared with the wrong glyph boxes.
        const device::LaidText laid =
            device::TextLayout::Lay(*atlas_, c.text, c.size, platform::TextAlignment::MiddleCenter,
                                    {.min = {10.0f, 100.0f}, .size = {180.0f, 120.0f}});
        ASSERT_EQ(laid.quads.size(), 2u);
        std::vector<Region> glyphs;
        for (const device::GlyphQuad& quad : laid.quads) {
            // Quads have fractional edges. Rounding the minimum down and the maximum up takes in
            // pixels a glyph covers partly, which would otherwise be counted as stray ink.
            const Region glyph{static_cast<int>(std::floor(quad.screen.min.x)),
                               static_cast<int>(std::floor(quad.screen.min.y)),
                               static_cast<int>(std::ceil(quad.screen.Max().x)),
                               static_cast<int>(std::ceil(quad.screen.Max().y))};
            glyphs.push_back(glyph);
            int inside = 0;
            for (int y = glyph.y0; y < glyph.y1; ++y) {
                for (int x = glyph.x0; x < glyph.x1; ++x) {
                    inside += IsInk(OffscreenUi::At(image, x, y)) ? 1 : 0;
                }
            }
            const int area = (glyph.x1 - glyph.x0) * (glyph.y1 - glyph.y0);
            // Between a tenth and nine tenths of the box must be ink. The lower bound catches a
            // missing glyph, the upper one a solid block drawn in place of a letter.
            EXPECT_GT(inside, area / 10) << "a glyph's box holds ink: " << inside << " of " << area;
            EXPECT_LT(inside, area * 9 / 10) << "and not only ink: " << inside << " of " << area;
        }
        int stray = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const bool inAGlyph = std::any_of(glyphs.begin(), glyphs.end(),
                                                  [&](const Region& g) { return g.Contains(x, y); });
                // The && binds more tightly than the conditional, so this adds 1 for a pixel that
                // is ink and lies in neither glyph's box.
                stray += IsInk(OffscreenUi::At(image, x, y)) && !inAGlyph ? 1 : 0;
            }
        }
        EXPECT_EQ(stray, 0) << "no ink outside the glyphs' boxes";
        const Ink ink = InkOf(image);
        // At size 96 the ink has to be more than 57.6 pixels high, at 14 more than 8.4, so text
        // drawn at a fixed size would fail one of the cases.
        EXPECT_GT(ink.box.y1 - ink.box.y0, c.size * 0.6f) << "an H over a g spans most of an em";
    }
}

TEST_F(UiTextTest, AlignmentMovesTheInkInsideTheBox) {
    struct Case {
        const char* alignment;
        int column; // -1 left, 0 centre, 1 right
        int row;    // 1 upper, 0 middle, -1 lower
    };
    const std::vector<Case> cases = {
        {.alignment = "UpperLeft", .column = -1, .row = 1},
        {.alignment = "UpperCenter", .column = 0, .row = 1},
        {.alignment = "UpperRight", .column = 1, .row = 1},
        {.alignment = "MiddleLeft", .column = -1, .row = 0},
        {.alignment = "MiddleCenter", .column = 0, .row = 0},
        {.alignment = "MiddleRight", .column = 1, .row = 0},
        {.alignment = "LowerLeft", .column = -1, .row = -1},
        {.alignment = "LowerCenter", .column = 0, .row = -1},
        {.alignment = "LowerRight", .column = 1, .row = -1},
    };
    const Region box{20, 40, 180, 280};
    constexpr float kSize = 28.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        const Ink ink = InkOf(DrawLabel("Ab", kSize, c.alignment, box));
        ASSERT_GT(ink.count, 0);
        // The middle is taken from the ink and not from the laid-out line, so the tolerances below
        // grow with the font size. At 28 they are 7 pixels at the sides and 4.2 at the horizontal
        // centre.
        const float middleX = static_cast<float>(ink.box.x0 + ink.box.x1) * 0.5f;
        const float middleY = static_cast<float>(ink.box.y0 + ink.box.y1) * 0.5f;
        if (c.column < 0) {
            EXPECT_NEAR(ink.box.x0, box.x0, kSize * 0.25f);
        } else if (c.column == 0) {
            EXPECT_NEAR(middleX, static_cast<float>(box.x0 + box.x1) * 0.5f, kSize * 0.15f);
        } else {
            EXPECT_NEAR(ink.box.x1, box.x1, kSize * 0.25f);
        }
        // Vertical slack is wider, 14 pixels at top and bottom and 8.4 in the middle: a line has
        // room above its capitals and below its baseline, and "Ab" has no descender to fill the
        // lower part.
        if (c.row > 0) {
            EXPECT_NEAR(ink.box.y1, box.y1, kSize * 0.5f);
        } else if (c.row == 0) {
            EXPECT_NEAR(middleY, static_cast<float>(box.y0 + box.y1) * 0.5f, kSize * 0.3f);
        } else {
            EXPECT_NEAR(ink.box.y0, box.y0, kSize * 0.5f);
        }
        // Whatever the alignment, the ink must stay inside the box. The tolerances above would
        // accept ink a few pixels outside it.
        EXPECT_GE(ink.box.x0, box.x0);
        EXPECT_LE(ink.box.x1, box.x1);
        EXPECT_GE(ink.box.y0, box.y0);
        EXPECT_LE(ink.box.y1, box.y1);
    }
}

TEST_F(UiTextTest, DifferentStringsDrawDifferentlyAndTheSameStringTheSame) {
    const Region box{10, 100, 190, 220};
    const RgbaImage hello = DrawLabel("HELLO", 40.0f, "MiddleCenter", box);
    OffscreenUi::Save(hello, "text-hello");
    // Loads and draws the same label again; a count of 0 shows that the differences found below
    // come from the strings and not from one drawing to the next.
    EXPECT_EQ(CountDifferent(hello, DrawLabel("HELLO", 40.0f, "MiddleCenter", box)), 0);
    EXPECT_GT(CountDifferent(hello, DrawLabel("WORLD", 40.0f, "MiddleCenter", box)), 200);
    EXPECT_GT(CountDifferent(hello, DrawLabel("HELL0", 40.0f, "MiddleCenter", box)), 20)
        << "an O and a zero differ";
    // The doubled backslash leaves a backslash and an n in the string, which the JSON reader turns
    // into a line break. A raw line break is not allowed inside a JSON string.
    const RgbaImage lines = DrawLabel("TWO\\nLINES", 40.0f, "MiddleCenter", box);
    const Ink ink = InkOf(lines);
    EXPECT_GT(ink.box.y1 - ink.box.y0, 70) << "a line break puts the second line below the first";
}

TEST_F(UiTextTest, AnInputFieldShowsItsTextOrOneStarPerCharacter) {
    Load(CanvasText("C", 0,
                    BoxText("Field", 20, 100, 160, 50,
                            ImageText("[1, 1, 1, 1]", R"("sprite": "")") +
                                R"(, {"type": "InputField", "fields": {"characterLimit": 8}})")));
    platform::InputField& field = Get<platform::InputField>("/C/Field");
    // Three pictures of one field, drawn with no frames between them, so text and content type
    // have to be read at drawing time. Comparing the password with the empty field matters too: a
    // field that hid its text by drawing nothing would still differ from the typed one.
    const RgbaImage empty = Draw();
    field.SetText("abc");
    const RgbaImage typed = Draw();
    OffscreenUi::Save(typed, "input-field");
    field.contentType = platform::InputContentType::Password;
    const RgbaImage hidden = Draw();
    EXPECT_GT(CountDifferent(empty, typed), 30) << "the typed text shows";
    EXPECT_GT(CountDifferent(typed, hidden), 30) << "stars instead of letters";
    EXPECT_GT(CountDifferent(empty, hidden), 30) << "the stars show";
}

} // namespace

// A picture source of small textures drawn texel for texel: "flag" (red on the left, blue on the right),
// "other" (green, a texture of its own) and "frame" (6 x 6: red corners and green edges 2 texels wide
// round a blue middle, sliced 2 texels in, with a margin of 1).
class TexelSprites : public device::render::UiSpriteSource {
public:
    // Creates GL textures, so a GL context must be current. The tests construct it after the
    // fixture's `ui` exists and pass ownership to the renderer.
    TexelSprites() {
        Add("flag", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, 0, 0);
        Add("other", 1, 1, {0, 255, 0, 255}, 0, 0);
        std::vector<std::uint8_t> frame;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                // Two texels at either end count as edge on each axis. Texel (0, 0) is edge on
                // both and red, (3, 0) on one and green, (3, 3) on neither and blue.
                const bool edgeX = x < 2 || x >= 4;
                const bool edgeY = y < 2 || y >= 4;
                const std::uint8_t red = edgeX && edgeY ? 255 : 0;
                const std::uint8_t green = edgeX != edgeY ? 255 : 0;
                const std::uint8_t blue = !edgeX && !edgeY ? 255 : 0;
                frame.insert(frame.end(), {red, green, blue, 255});
            }
        }
        Add("frame", 6, 6, frame, 2, 1);
    }
    // Returns a pointer into entries_, or null for an unknown name. Entries are added by the
    // constructor alone, so the vector does not grow afterwards and the pointers stay valid as
    // long as this source lives.
    const device::render::UiSprite* Find(std::string_view name) const override {
        for (const Entry& entry : entries_) {
            if (entry.name == name) {
                return &entry.sprite;
            }
        }
        return nullptr;
    }

private:
    // Keeps the texture object beside the sprite, which holds just its GL name.
    struct Entry {
        std::string name;
        device::gl::GlObject texture;
        device::render::UiSprite sprite;
    };
    void Add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& texels,
             int slice, int margin) {
        // The reference is good until the next emplace_back, which may move the entries; it is not
        // kept past this call.
        Entry& entry =
            entries_.emplace_back(Entry{name, device::gl::GlObject(device::gl::GlKind::Texture), {}});
        glBindTexture(GL_TEXTURE_2D, entry.texture.Name());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        // Unpack alignment belongs to the context and not to the texture, so it goes back to 4,
        // GL's default, for uploads made elsewhere.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Nearest filtering keeps a hard border between texels, which lets the tests expect pure
        // colours right up to it. It also replaces the default minifying filter, which needs
        // mipmaps: with one level uploaded the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        entry.sprite = {.texture = entry.texture.Name(),
                        .width = width,
                        .height = height,
                        .slice = slice,
                        .margin = margin};
    }
    std::vector<Entry> entries_;
};

TEST_F(UiTextTest, AKnownSpriteDrawsItsTexelsInItsShapeAndSharesADrawCallWithTheLabels) {
    ui.Ui().SetSprites(std::make_unique<TexelSprites>());
    platform::LogCapture log;
    // The labels come before and after the flag in drawing order, so a renderer that switched
    // textures between font and sprite would need three draw calls and not one.
    Load(CanvasText("C", 0,
                    BoxText("Before", 0, 280, 200, 40, LabelText("Hi", 20, "MiddleCenter")) + "," +
                        BoxText("Flag", 50, 100, 100, 100,
                                ImageText("[1, 1, 1, 1]", R"("sprite": "flag", "preserveAspect": true)")) +
                        "," + BoxText("After", 0, 0, 200, 40, LabelText("Ho", 20, "MiddleCenter"))));
    const RgbaImage image = Draw();
    OffscreenUi::Save(image, "sprite");
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
    std::string first;
    // The 2 by 1 flag keeps its shape in the 100 by 100 box: 100 wide, 50 high and centred, so y
    // runs from 125 to 175 and the two texels meet at x = 100. The background checks below leave
    // out rows 124 and 175, the ones next to the flag's edges.
    EXPECT_EQ(CountOther(image, {50, 125, 100, 175}, {255, 0, 0, 255}, first), 0) << "left texel: " << first;
    EXPECT_EQ(CountOther(image, {100, 125, 150, 175}, {0, 0, 255, 255}, first), 0)
        << "right texel: " << first;
    EXPECT_EQ(CountOther(image, {50, 100, 150, 124}, kBackground, first), 0) << "kept 2:1, below: " << first;
    EXPECT_EQ(CountOther(image, {50, 176, 150, 200}, kBackground, first), 0) << "kept 2:1, above: " << first;
    EXPECT_EQ(ui.Stats().drawCalls, 1) << "the font and the sprite are bound together";

    // Two different sprite textures and the font. The count is 2 and not 3, so the label has to
    // share a call with one of the sprites.
    Load(CanvasText("C", 0,
                    BoxText("Flag", 0, 0, 100, 50, ImageText("[1, 1, 1, 1]", R"("sprite": "flag")")) + "," +
                        BoxText("Other", 100, 0, 50, 50, ImageText("[1, 1, 1, 1]", R"("sprite": "other")")) +
                        "," + BoxText("Label", 0, 200, 200, 40, LabelText("Hi", 20, "MiddleCenter"))));
    Draw();
    EXPECT_EQ(ui.Stats().drawCalls, 2) << "a second sprite texture starts a draw call";
}

TEST_F(UiRendererTest, ASlicedImageKeepsItsSpritesEdgesAtTheirSizeAndItsMarginOutside) {
    ui.Ui().SetSprites(std::make_unique<TexelSprites>());
    Load(CanvasText("C", 0,
                    BoxText("Panel", 40, 100, 120, 80,
                            ImageText("[1, 1, 1, 1]", R"("sprite": "frame", "type": "Sliced")"))));
    const RgbaImage image = Draw();
    OffscreenUi::Save(image, "sliced");
    // The margin of 1 lies outside the rectangle: the picture spans 39..161 x 99..181.
    const Region picture{39, 99, 161, 181};
    std::string first;
    EXPECT_EQ(CountOutside(image, picture, first), 0) << first;
    const Rgba red{255, 0, 0, 255};
    const Rgba green{0, 255, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    // The frame is cut 2 texels in, margin included, and drawn at one pixel a texel: corners stay
    // 2 by 2, edges stretch along one axis from 41 to 159 or 101 to 179, and the middle stretches
    // along both.
    const struct {
        const char* part;
        Region region;
        Rgba colour;
    } cases[] = {
        {.part = "lower-left corner", .region = {39, 99, 41, 101}, .colour = red},
        {.part = "upper-right corner", .region = {159, 179, 161, 181}, .colour = red},
        {.part = "bottom edge, stretched", .region = {41, 99, 159, 101}, .colour = green},
        {.part = "left edge, stretched", .region = {39, 101, 41, 179}, .colour = green},
        {.part = "middle", .region = {41, 101, 159, 179}, .colour = blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        EXPECT_EQ(CountOther(image, c.region, c.colour, first), 0) << first;
    }

    // A simple image stretches the whole picture, its margin at the picture's scale (6 texels over 40
    // units, 4 of them inside: 10 units a texel).
    Load(CanvasText("C", 0,
                    BoxText("Panel", 60, 100, 40, 40, ImageText("[1, 1, 1, 1]", R"("sprite": "frame")"))));
    // The rectangle of 60 to 100 by 100 to 140 grows by one texel of 10 units on each side, to 50
    // to 110 by 90 to 150. A red corner of 2 texels is then 20 units, x 50 to 70 and y 90 to 110,
    // where the sliced image kept it at 2.
    const RgbaImage simple = Draw();
    EXPECT_EQ(CountOutside(simple, {50, 90, 110, 150}, first), 0) << first;
    EXPECT_EQ(CountOther(simple, {50, 90, 70, 110}, red, first), 0) << "a corner, 2 texels: " << first;
}

TEST_F(UiRendererTest, ASlidersFillDrawsItsValuesShareOfTheTrack) {
    // The anchors span the whole parent with no extra size, so until the slider acts on it the
    // fill covers the full track. The scene names it by path as the slider's `fillRect`.
    const std::string fill =
        R"({"name": "Fill", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, )" +
        ImageText("[1, 1, 1, 1]") + "]}";
    Load(CanvasText(
        "C", 0,
        BoxText("Slider", 20, 100, 160, 20,
                R"({"type": "Slider", "fields": {"fillRect": "/C/Slider/Fill#RectTransform", "value": 0.5}})",
                fill)));
    // The track starts at x = 20 and is 160 wide, so 0.25 ends at 20 + 40 = 60 and 0.5 at 100. The
    // scene begins at 0.5 and the values are ordered so that each step is a real change, downwards
    // as well as upwards.
    const struct {
        float value;
        int right;
    } cases[] = {{.value = 0.25f, .right = 60}, {.value = 1.0f, .right = 180}, {.value = 0.5f, .right = 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Get<platform::Slider>("/C/Slider").SetValue(c.value);
        engine.Frame();
        const Ink ink = InkOf(Draw());
        EXPECT_EQ(ink.box.x0, 20);
        EXPECT_EQ(ink.box.x1, c.right);
        // Full height over the filled width: at 0.25 that is 40 x 20 = 800 pixels. With the two
        // sides checked above, this rules out gaps and a fill of the wrong height.
        EXPECT_EQ(ink.count, (c.right - 20) * 20);
    }
}

TEST_F(UiRendererTest, WithoutItsFontTheUiWarnsOnceAndDrawsLabelsAsBars) {
    platform::LogCapture log;
    // A second offscreen UI beside the fixture's, with paths where neither font nor atlas exists.
    // It is made after the log capture because the warning comes during construction, before
    // anything is drawn.
    OffscreenUi fontless(kWidth, kHeight, "/no/such/font.ttf", "/no/such/font.atlas");
    ASSERT_TRUE(fontless.Ready());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_THAT(log.Lines().front().message, HasSubstr("/no/such/font.ttf"));
    EXPECT_THAT(log.Lines().front().message, HasSubstr("/no/such/font.atlas"));
    Load(CanvasText("C", 0, BoxText("Label", 20, 100, 160, 40, LabelText("Hello", 20, "MiddleCenter"))));
    // Draws through `fontless`, not through Draw(), which would use the fixture's own UI. The bar
    // must reach both sides of the label's box, x 20 to 180, which the word itself at size 20
    // would not.
    const Ink ink = InkOf(fontless.Draw(engine.ActiveScene()));
    EXPECT_GT(ink.count, 0) << "the label still shows";
    EXPECT_EQ(ink.box.x0, 20);
    EXPECT_EQ(ink.box.x1, 180);
    // Still 1 after drawing, so the missing font is reported when the UI is made and not again for
    // the label.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}
