// OffscreenUi: an offscreen GL context and frame with a UiRenderer, for tests that draw a scene's UI and
// read the pixels back. The engine's screen is set to the frame's size unless a test sets it otherwise.
#pragma once

#include "device/PngFile.h"
#include "device/RgbaImage.h"
#include "device/gl/OffscreenFrame.h"
#include "device/gl/OffscreenGlContext.h"
#include "device/render/FrameStats.h"
#include "device/render/UiRenderer.h"
#include "platform/core/Scene.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

using Rgba = std::array<int, 4>;

inline Rgba PixelOf(const device::RgbaImage& image, int x, int y) {
    const std::size_t i = image.IndexOf(x, y);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Every channel within `tolerance` of 255ths.
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
    for (std::size_t c = 0; c < a.size(); ++c) {
        if (std::abs(a[c] - b[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

inline std::string Show(const Rgba& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]);
}

class OffscreenUi {
public:
    // The frame's background: opaque black reads back as such whatever the colour buffer's encoding.
    static constexpr Rgba kBackground{0, 0, 0, 255};

    // Fails the test (and leaves Ready() false) when there is no context, frame or renderer.
    explicit OffscreenUi(int width, int height, const std::string& fontPath = HEMLINE_UI_FONT,
                         const std::string& atlasPath = HEMLINE_UI_ATLAS)
        : width_(width), height_(height) {
        std::string error;
        context_ = device::gl::OffscreenGlContext::Create(error);
        if (!context_) {
            ADD_FAILURE() << error;
            return;
        }
        frame_ = device::gl::OffscreenFrame::Create(width, height, error);
        if (!frame_) {
            ADD_FAILURE() << error;
            return;
        }
        ui_ = device::render::UiRenderer::Create(fontPath, atlasPath, error);
        if (!ui_) {
            ADD_FAILURE() << error;
        }
    }

    bool Ready() const { return ui_ != nullptr; }
    device::render::UiRenderer& Ui() { return *ui_; }
    const device::render::FrameStats& Stats() const { return stats_; }

    // The UI of `scene` over the background (or `clear`, as GL takes it), read back top row first.
    device::RgbaImage Draw(platform::Scene& scene,
                           const std::array<float, 4>& clear = {0.0f, 0.0f, 0.0f, 1.0f}) {
        frame_->Bind();
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stats_ = {};
        ui_->Draw(scene, {.framebuffer = FramebufferName(), .size = {width_, height_}}, stats_);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return frame_->ReadPixels();
    }

    // The pixel at engine screen point (x, y): origin bottom left, y up.
    static Rgba At(const device::RgbaImage& image, int x, int y) {
        return PixelOf(image, x, image.height - 1 - y);
    }

    // Writes `image` to /tmp/ui/<name>.png for a person to look at.
    static void Save(const device::RgbaImage& image, const std::string& name) {
        std::filesystem::create_directories("/tmp/ui");
        std::string error;
        EXPECT_TRUE(device::PngFile::Write("/tmp/ui/" + name + ".png", image, error)) << error;
    }

private:
    static unsigned FramebufferName() {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return static_cast<unsigned>(bound);
    }

    int width_;
    int height_;
    std::unique_ptr<device::gl::OffscreenGlContext> context_;
    std::unique_ptr<device::gl::OffscreenFrame> frame_;
    std::unique_ptr<device::render::UiRenderer> ui_;
    device::render::FrameStats stats_;
};

} // namespace testing_support
