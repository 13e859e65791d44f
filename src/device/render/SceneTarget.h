// SceneTarget: the framebuffer the 3D view is drawn into before it reaches the render target: linear
// light stored sRGB-encoded (GL_SRGB8_ALPHA8, which every GLES 3 and WebGL 2 context renders to and
// blends in linear) with a depth buffer. Drawing here and encoding on the way out makes a window, a
// browser canvas and an offscreen frame show the same colours, whatever their own framebuffers are.
//
// Drawing goes into multisampled buffers (4x by default: smooth edges at phone sizes), resolved into a
// texture the later passes sample.
#pragma once

#include "device/gl/GlObject.h"

#include <glm/vec2.hpp>

namespace device::render {

class SceneTarget {
public:
    // Samples per pixel from the next Resize on, clamped to what the driver offers; 0 draws aliased.
    void SetSamples(int samples) { wantedSamples_ = samples; }
    // Remakes the buffers when `size` differs from theirs; false when the driver can not make them.
    bool Resize(glm::ivec2 size);
    // Binds the buffers to draw into.
    void Bind() const;
    // Averages the samples into ColourTexture (with none, the drawing is already there).
    void Resolve() const;
    unsigned ColourTexture() const { return colour_.Name(); }
    glm::ivec2 Size() const { return size_; }

private:
    int wantedSamples_ = 4;
    glm::ivec2 size_{0, 0};
    int samples_ = 0;
    // What the view is drawn into: the multisampled colour, or the texture itself without samples.
    gl::GlObject drawFramebuffer_;
    gl::GlObject multisampledColour_;
    gl::GlObject depth_;
    gl::GlObject resolvedFramebuffer_;
    gl::GlObject colour_;
};

} // namespace device::render
