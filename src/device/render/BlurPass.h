// BlurPass: the blurred copy of the 3D view shown behind the UI while the game blurs the background: a
// separable Gaussian at half resolution, run twice, whose reach grows with the strength (0 to 3).
#pragma once

#include "device/gl/GlObject.h"
#include "device/gl/GlProgram.h"
#include "device/render/FrameStats.h"
#include "device/render/ScreenTriangle.h"

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace device::render {

class BlurPass {
public:
    // Null with `error` set when the program does not build.
    static std::unique_ptr<BlurPass> Create(std::string& error);
    explicit BlurPass(std::unique_ptr<gl::GlProgram> program);

    // The texture holding `sceneTexture` (of `size` pixels) blurred by `strength`; false when the
    // driver can not make its buffers.
    bool Apply(unsigned sceneTexture, glm::ivec2 size, float strength, unsigned& blurred, FrameStats& stats);
    // Covers the bound framebuffer with the picture the last Apply blurred, so the cameras after the
    // blurred one draw over it.
    void Cover(FrameStats& stats);

private:
    struct Buffer {
        gl::GlObject framebuffer;
        gl::GlObject texture;
    };

    bool Resize(glm::ivec2 size);
    void Pass(unsigned source, glm::vec2 step, const Buffer& into, FrameStats& stats);

    std::unique_ptr<gl::GlProgram> program_;
    ScreenTriangle triangle_;
    glm::ivec2 size_{0, 0};
    std::array<Buffer, 2> buffers_;
};

} // namespace device::render
