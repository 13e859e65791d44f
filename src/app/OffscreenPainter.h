// OffscreenPainter: draws frames of the running scene with no window and no display, into pictures: an
// OpenGL ES 3 context on EGL's surfaceless platform, a framebuffer of the pictures' size and the renderer.
#pragma once

#include "device/RgbaImage.h"
#include "device/gl/OffscreenFrame.h"
#include "device/gl/OffscreenGlContext.h"
#include "device/render/Renderer.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace app {

class OffscreenPainter {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // Null with `error` set when there is no OpenGL ES 3 context, or the frame or renderer can not be made.
    // Throws platform::SceneFileError for a broken image or model file.
    static std::unique_ptr<OffscreenPainter> Create(glm::ivec2 size, std::string& error);

    OffscreenPainter(Token token, std::unique_ptr<device::gl::OffscreenGlContext> context);

    // The scene as it stands, drawn and read back.
    device::RgbaImage Paint(platform::Scene& scene);

private:
    // In this order, so the renderer and frame go while their context is still current.
    std::unique_ptr<device::gl::OffscreenGlContext> context_;
    std::unique_ptr<device::gl::OffscreenFrame> frame_;
    std::unique_ptr<device::render::Renderer> renderer_;
};

} // namespace app
