/*
 * Loads a small scene of a camera, a box and a UI panel, draws it twice into an offscreen frame
 * and compares the pixels. The fixture owns the GL context, frame and renderer, while the scene
 * lives in the engine it inherits. Only the blur strength changes between the two draws, so a
 * differing pixel can be put down to the blur. One region must match exactly and the other must
 * differ visibly.
 */
#include "device/render/Renderer.h"

#include "device/gl/OffscreenFrame.h"
#include "device/gl/OffscreenGlContext.h"
#include "device/render/UiSceneText.h"
#include "platform/core/Screen.h"
#include "platform/engine/EngineTypes.h"
#include "platform/render/BlurEffect.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

using testing_support::BoxText;
using testing_support::CanvasText;
using testing_support::ImageText;

namespace {

constexpr int kWidth = 108;
constexpr int kHeight = 192;

// Half-open bounds: x1 and y1 lie just outside, so {6, 6, 102, 42} spans 96 by 36 pixels.
struct Region {
    int x0, y0, x1, y1;
};

// How many pixels of `region` (image rows from the top) differ in some channel by more than `tolerance`.
int CountDifferent(const device::RgbaImage& a, const device::RgbaImage& b, const Region& region,
                   int tolerance) {
    int count = 0;
    for (int y = region.y0; y < region.y1; ++y) {
        for (int x = region.x0; x < region.x1; ++x) {
            const std::size_t i = a.IndexOf(x, y);
            for (std::size_t c = 0; c < 3; ++c) {
                if (std::abs(a.pixels[i + c] - b.pixels[i + c]) > tolerance) {
                    ++count;
                    // One differing channel is enough; stopping here keeps a pixel from being
                    // counted twice.
                    break;
                }
            }
        }
    }
    return count;
}

class RendererTest : public testing_support::SceneFixture {
protected:
    // The scene text names its components by type, so the types are registered before any test
    // loads a scene.
    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    // The context comes first because the frame and renderer make their GL objects in it. A failed
    // ASSERT here also keeps the test body from running.
    void SetUp() override {
        std::string error;
        context_ = device::gl::OffscreenGlContext::Create(error);
        ASSERT_NE(context_, nullptr) << error;
        frame_ = device::gl::OffscreenFrame::Create(kWidth, kHeight, error);
        ASSERT_NE(frame_, nullptr) << error;
        renderer_ = device::render::Renderer::Create(
            {.fontPath = HEMLINE_UI_FONT, .atlasPath = HEMLINE_UI_ATLAS}, error);
        ASSERT_NE(renderer_, nullptr) << error;
        platform::Screen::SetSize(kWidth, kHeight);
    }

    device::RgbaImage Draw() {
        renderer_->Draw(engine.ActiveScene(),
                        {.framebuffer = frame_->Framebuffer(), .size = {kWidth, kHeight}});
        return frame_->ReadPixels();
    }

private:
    // Members are destroyed in reverse order, so the context outlives the frame and renderer that
    // depend on it.
    std::unique_ptr<device::gl::OffscreenGlContext> context_;
    std::unique_ptr<device::gl::OffscreenFrame> frame_;
    std::unique_ptr<device::render::Renderer> renderer_;
};

// The blur softens the 3D view behind the UI; the panel drawn over it stays exactly as it was.
TEST_F(RendererTest, TheBlurChangesTheThreeDimensionalViewAndNotTheUi) {
    const std::string camera =
        R"({"name": "Camera", "components": [{"type": "Camera", "fields": {"backgroundColor": [0.66, 0.84, 0.96, 1]}},
            {"type": "BlurEffect"}, {"type": "BlurSource"}]})";
    const std::string box =
        R"({"name": "Box", "position": [0, -0.5, 4], "components": [{"type": "MeshRenderer",
            "fields": {"mesh": "box", "color": [0.91, 0.46, 0.54, 1]}}]})";
    // The panel covers the top quarter of the frame, well away from the box.
    const std::string ui =
        CanvasText("UI", 0, BoxText("Panel", 4, 148, 100, 40, ImageText("[1, 0.96, 0.9, 1]")));
    ASSERT_TRUE(testing_support::LoadSceneText(engine, "frame.json",
                                               testing_support::SceneOf(camera + ", " + box + ", " + ui)));
    // The engine advances once before both draws and not between them, so nothing in the scene
    // moves from one picture to the other.
    engine.Frame();
    const device::RgbaImage sharp = Draw();
    Get<platform::BlurEffect>("/Camera").SetStrength(platform::BlurEffect::kMaximumStrength);
    const device::RgbaImage blurred = Draw();

    // The panel spans y 148 to 188 from the bottom, which is rows 4 to 44 from the top; two pixels
    // are trimmed from each side.
    const Region panel{6, 6, 102, 42};
    const Region view{0, 60, kWidth, kHeight};
    const std::size_t middle = blurred.IndexOf(54, 24);
    EXPECT_EQ(blurred.pixels[middle], 255);
    // Green 0.96 * 255 is 244.8, hence 245.
    EXPECT_NEAR(blurred.pixels[middle + 1], 245, 2) << "the panel is drawn over the blurred view";
    EXPECT_EQ(CountDifferent(sharp, blurred, panel, 0), 0) << "the UI is drawn after the blur";
    EXPECT_GT(CountDifferent(sharp, blurred, view, 8), 40) << "the box's edges soften";
}

} // namespace
