// RenderFixture: a scene renderer drawing an engine's scene into an offscreen frame, with helpers to
// place cameras and meshes, read pixels back (top row first) and keep a PNG of what was drawn in
// /tmp/render3d for a person to look at.
#pragma once

#include "device/PngFile.h"
#include "device/RgbaImage.h"
#include "device/gl/OffscreenFrame.h"
#include "device/gl/OffscreenGlContext.h"
#include "device/render/FrameStats.h"
#include "device/render/SceneRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

using Rgba = std::array<int, 4>;

inline Rgba PixelAt(const device::RgbaImage& image, int x, int y) {
    const std::size_t i = image.IndexOf(x, y);
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Each colour channel within `tolerance` steps of 255 (alpha is not compared).
inline bool Near(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
    for (std::size_t c = 0; c < 3; ++c) {
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

inline std::string Show(const Rgba& pixel) {
    return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]);
}

// How many pixels hold `colour`, or (with `other`) do not.
inline int CountPixels(const device::RgbaImage& image, const Rgba& colour, bool other = false) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            count += Near(PixelAt(image, x, y), colour) != other ? 1 : 0;
        }
    }
    return count;
}

// How many pixels of two pictures of one size differ by more than `tolerance` in some channel.
inline int CountDifferent(const device::RgbaImage& a, const device::RgbaImage& b, int tolerance = 2) {
    int count = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            count += Near(PixelAt(a, x, y), PixelAt(b, x, y), tolerance) ? 0 : 1;
        }
    }
    return count;
}

// A display colour's bytes.
inline Rgba Bytes(glm::vec4 colour) {
    const auto byte = [](float c) { return static_cast<int>(std::lround(c * 255.0f)); };
    return {byte(colour.r), byte(colour.g), byte(colour.b), 255};
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 108;
    static constexpr int kHeight = 192;

    explicit RenderFixture(glm::ivec2 size = {kWidth, kHeight}) : size_(size) {}

    void SetUp() override {
        std::string error;
        context_ = device::gl::OffscreenGlContext::Create(error);
        ASSERT_NE(context_, nullptr) << error;
        frame_ = device::gl::OffscreenFrame::Create(size_.x, size_.y, error);
        ASSERT_NE(frame_, nullptr) << error;
        renderer_ = device::render::SceneRenderer::Create(error);
        ASSERT_NE(renderer_, nullptr) << error;
        platform::Screen::SetSize(size_.x, size_.y);
    }

    // Draws from now on with `samples` samples per pixel (0: aliased edges).
    void UseMultisamples(int samples) {
        std::string error;
        renderer_ = device::render::SceneRenderer::Create(error, samples);
        ASSERT_NE(renderer_, nullptr) << error;
    }

    platform::Scene& Scene() { return engine.ActiveScene(); }
    device::render::SceneRenderer& Renderer() { return *renderer_; }

    // A camera at `position` turned by Euler `degrees`, clearing to `background`.
    platform::Camera& AddCamera(const std::string& name, glm::vec3 position, glm::vec3 degrees,
                                glm::vec4 background, float depth = 0.0f) {
        platform::GameObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetEulerAngles(degrees);
        platform::Camera& camera = object.AddComponent<platform::Camera>();
        camera.backgroundColor = background;
        camera.depth = depth;
        camera.fieldOfView = 50.0f;
        return camera;
    }

    platform::MeshRenderer& AddMesh(const std::string& name, const std::string& mesh, glm::vec3 position,
                                    glm::vec3 scale, glm::vec4 colour) {
        platform::GameObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        platform::MeshRenderer& renderer = object.AddComponent<platform::MeshRenderer>();
        renderer.mesh = mesh;
        renderer.color = colour;
        return renderer;
    }

    device::RgbaImage Render() {
        stats = {};
        renderer_->Draw(Scene(), {.framebuffer = frame_->Framebuffer(), .size = size_}, stats);
        return frame_->ReadPixels();
    }

    // Keeps `image` as /tmp/render3d/<name>.png.
    static void Keep(const device::RgbaImage& image, const std::string& name) {
        std::filesystem::create_directories("/tmp/render3d");
        std::string error;
        EXPECT_TRUE(device::PngFile::Write("/tmp/render3d/" + name + ".png", image, error)) << error;
    }

    // The image row and column of a screen point (origin bottom left, y up).
    glm::ivec2 PixelOf(glm::vec3 screenPoint) const {
        return {static_cast<int>(std::floor(screenPoint.x)),
                size_.y - 1 - static_cast<int>(std::floor(screenPoint.y))};
    }

    platform::Engine engine;
    device::render::FrameStats stats;

private:
    glm::ivec2 size_;
    std::unique_ptr<device::gl::OffscreenGlContext> context_;
    std::unique_ptr<device::gl::OffscreenFrame> frame_;
    std::unique_ptr<device::render::SceneRenderer> renderer_;
};

} // namespace testing_support
