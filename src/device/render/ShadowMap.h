// ShadowMap: the depth of the scene seen from the key light, over the part of the world in front of the
// camera, which the lit pass compares against to darken what the light can not reach.
//
// An orthographic view along the light's direction, centred a few metres ahead of the camera; sampled
// with hardware comparison and a few taps (percentage-closer filtering) so shadow edges are soft.
#pragma once

#include "device/gl/GlObject.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace device::render {

class ShadowMap {
public:
    static constexpr int kSize = 1024;

    // False when the driver can not make the depth texture.
    bool Create();
    // Aims the light's view at what a camera at `position` looking along `forward` sees, binds the map
    // and clears it; draw the casters next.
    void Begin(glm::vec3 position, glm::vec3 forward, glm::vec3 towardLight);
    const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
    unsigned DepthTexture() const { return depth_.Name(); }

private:
    gl::GlObject framebuffer_;
    gl::GlObject depth_;
    glm::mat4 lightViewProjection_{1.0f};
};

} // namespace device::render
