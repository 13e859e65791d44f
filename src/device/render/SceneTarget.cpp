/*
 * Owns two framebuffers: one to draw into and one that holds the texture later passes sample.
 * Resize makes both and has to succeed before Bind or Resolve is of use. Without samples both
 * share the one texture, so Resolve has nothing to copy.
 */
#include "device/render/SceneTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace device::render {

bool SceneTarget::Resize(glm::ivec2 size) {
    // The second test matters after a failure: size_ already holds the failed size, but
    // drawFramebuffer_ is empty, so the same size is tried again.
    if (size == size_ && drawFramebuffer_) {
        return true;
    }
    size_ = size;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // Wanting 16 where the driver offers 4 gives 4; wanting -1 gives 0.
    samples_ = std::clamp(wantedSamples_, 0, std::max(maxSamples, 0));

    // glTexStorage2D fixes a texture's size for good, so a new size needs a new texture object.
    colour_ = gl::GlObject(gl::GlKind::Texture);
    glBindTexture(GL_TEXTURE_2D, colour_.Name());
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    resolvedFramebuffer_ = gl::GlObject(gl::GlKind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_.Name());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Name(), 0);
    const bool resolvable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // Without samples the view is drawn straight into the texture: nothing to resolve.
    drawFramebuffer_ = gl::GlObject(gl::GlKind::Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.Name());
    depth_ = gl::GlObject(gl::GlKind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Name());
    // Zero samples makes plain single-sampled storage, so one call serves both cases. Depth and
    // colour must have the same sample count or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    if (samples_ > 0) {
        multisampledColour_ = gl::GlObject(gl::GlKind::Renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, multisampledColour_.Name());
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_SRGB8_ALPHA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  multisampledColour_.Name());
    } else {
        multisampledColour_ = gl::GlObject();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Name(), 0);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Name());
    const bool drawable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!drawable || !resolvable) {
        // Emptied so that the next Resize does not take the early return.
        drawFramebuffer_ = gl::GlObject();
        return false;
    }
    return true;
}

void SceneTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_.Name());
    // The viewport is not part of a framebuffer's state, so it is set with each bind; the shadow
    // map leaves its own behind.
    glViewport(0, 0, size_.x, size_.y);
}

void SceneTarget::Resolve() const {
    if (samples_ == 0) {
        // Here the texture is itself the draw attachment, and GL leaves sampling a texture while
        // drawing into it undefined, so it is unbound first.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_.Name());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_.Name());
    // A multisampled blit needs equal rectangles and matching colour formats on both sides, so
    // change the two GL_SRGB8_ALPHA8 storages together.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace device::render
