/*
 * Pairs each kind's glGen call with its matching glDelete call, with name_ as the mark of
 * ownership. A name of 0 owns nothing, so releasing an empty or moved-from object makes no GL
 * call.
 */
#include "device/gl/GlObject.h"

#include <GLES3/gl3.h>

namespace device::gl {

GlObject::GlObject(GlKind kind) : kind_(kind) {
    switch (kind_) {
    case GlKind::Buffer:
        glGenBuffers(1, &name_);
        break;
    case GlKind::VertexArray:
        glGenVertexArrays(1, &name_);
        break;
    case GlKind::Texture:
        glGenTextures(1, &name_);
        break;
    case GlKind::Framebuffer:
        glGenFramebuffers(1, &name_);
        break;
    case GlKind::Renderbuffer:
        glGenRenderbuffers(1, &name_);
        break;
    }
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
    if (this != &other) {
        // Must come before kind_ changes, because Release picks the delete call by it: a buffer
        // taking over a texture would otherwise hand its old name to glDeleteTextures.
        Release();
        kind_ = other.kind_;
        name_ = std::exchange(other.name_, 0u);
    }
    return *this;
}

void GlObject::Release() {
    if (name_ == 0) {
        return;
    }
    switch (kind_) {
    case GlKind::Buffer:
        glDeleteBuffers(1, &name_);
        break;
    case GlKind::VertexArray:
        glDeleteVertexArrays(1, &name_);
        break;
    case GlKind::Texture:
        glDeleteTextures(1, &name_);
        break;
    case GlKind::Framebuffer:
        glDeleteFramebuffers(1, &name_);
        break;
    case GlKind::Renderbuffer:
        glDeleteRenderbuffers(1, &name_);
        break;
    }
    name_ = 0;
}

} // namespace device::gl
