// PresentPass: copies the 3D view (linear light) into the render target as display colour, encoding
// it with the sRGB curve in the shader, so the target holds the same bytes whether its framebuffer is
// sRGB-aware or not (a window's and WebGL 2's default framebuffers are not).
#pragma once

#include "device/gl/GlProgram.h"
#include "device/render/RenderTarget.h"
#include "device/render/ScreenTriangle.h"

#include <memory>
#include <string>

namespace device::render {

class PresentPass {
public:
    // Null with `error` set when the program does not build.
    static std::unique_ptr<PresentPass> Create(std::string& error);
    explicit PresentPass(std::unique_ptr<gl::GlProgram> program);

    // Writes `sceneTexture` over the whole of `target`.
    void Draw(unsigned sceneTexture, const RenderTarget& target);

private:
    std::unique_ptr<gl::GlProgram> program_;
    ScreenTriangle triangle_;
};

} // namespace device::render
