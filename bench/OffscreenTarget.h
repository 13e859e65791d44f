// OffscreenTarget: a render target with no window and no display: an OpenGL ES 3 context on EGL's
// surfaceless platform (llvmpipe on a machine without a GPU) and a framebuffer of the given size in it,
// current on the calling thread for as long as the object lives.
#pragma once

#include "device/gl/OffscreenFrame.h"
#include "device/gl/OffscreenGlContext.h"
#include "device/render/RenderTarget.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace bench {

class OffscreenTarget {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // The game's default portrait window.
    static constexpr glm::ivec2 kPortrait{540, 960};

    // Null with `error` set when there is no OpenGL ES 3 context or no framebuffer of that size.
    static std::unique_ptr<OffscreenTarget> Create(glm::ivec2 size, std::string& error);

    OffscreenTarget(Token token, std::unique_ptr<device::gl::OffscreenGlContext> context,
                    std::unique_ptr<device::gl::OffscreenFrame> frame);

    const device::render::RenderTarget& Target() const { return target_; }
    // Waits until every command given so far is done: with llvmpipe, until its threads have rasterised
    // the frame.
    static void Finish();

private:
    // The frame goes before the context it lives in.
    std::unique_ptr<device::gl::OffscreenGlContext> context_;
    std::unique_ptr<device::gl::OffscreenFrame> frame_;
    device::render::RenderTarget target_;
};

} // namespace bench
