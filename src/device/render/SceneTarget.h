// SceneTarget: the framebuffer the 3D view is drawn into before it reaches the render target: linear
// light stored sRGB-encoded (GL_SRGB8_ALPHA8, which every GLES 3 and WebGL 2 context renders to and
// blends in linear) with a depth buffer. Drawing here and encoding on the way out makes a window, a
// browser canvas and an offscreen frame show the same colours, whatever their own framebuffers are.
//
// Drawing goes into 4x multisampled buffers (smooth edges at phone sizes), resolved into a texture the
// later passes sample.
#pragma once

#include "device/gl/GlObject.h"

#include <glm/vec2.hpp>

namespace device::render {

class SceneTarget {
public:
    // Remakes the buffers when `size` differs from theirs; false when the driver can not make them.
    bool Resize(glm::ivec2 size);
    // Binds the multisampled buffers to draw into.
    void Bind() const;
    // Averages the samples into ColourTexture.
    void Resolve() const;
    unsigned ColourTexture() const { return colour_.Name(); }
    glm::ivec2 Size() const { return size_; }

private:
    glm::ivec2 size_{0, 0};
    gl::GlObject samplesFramebuffer_;
    gl::GlObject samples_;
    gl::GlObject depth_;
    gl::GlObject resolvedFramebuffer_;
    gl::GlObject colour_;
};

} // namespace device::render
