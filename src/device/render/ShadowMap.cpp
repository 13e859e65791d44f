#include "device/render/ShadowMap.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace device::render {
namespace {

// How far ahead of the camera the shadowed region is centred, and its half width, in metres: a shop
// stage fits, and a texel stays about a centimetre and a half.
constexpr float kAhead = 4.5f;
constexpr float kHalfWidth = 7.0f;
constexpr float kDepthRange = 30.0f;

} // namespace

bool ShadowMap::Create() {
    framebuffer_ = gl::GlObject(gl::GlKind::Framebuffer);
    depth_ = gl::GlObject(gl::GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, depth_.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, kSize, kSize);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.Name(), 0);
    // A depth-only framebuffer draws to no colour buffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::Begin(glm::vec3 position, glm::vec3 forward, glm::vec3 towardLight) {
    glm::vec3 centre = position + forward * kAhead;
    // Snapped to whole texels along the light's view, so shadow edges do not crawl as the camera moves.
    const glm::vec3 up = std::abs(towardLight.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 axes = glm::lookAt(glm::vec3(0.0f), -towardLight, up);
    const float texel = 2.0f * kHalfWidth / kSize;
    glm::vec4 local = axes * glm::vec4(centre, 1.0f);
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    centre = glm::vec3(glm::inverse(axes) * local);
    const glm::mat4 view = glm::lookAt(centre + towardLight * (kDepthRange * 0.5f), centre, up);
    const glm::mat4 projection =
        glm::ortho(-kHalfWidth, kHalfWidth, -kHalfWidth, kHalfWidth, 0.0f, kDepthRange);
    lightViewProjection_ = projection * view;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
    glViewport(0, 0, kSize, kSize);
    glClear(GL_DEPTH_BUFFER_BIT);
}

} // namespace device::render
