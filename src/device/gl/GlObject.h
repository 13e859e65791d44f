// GlObject: one OpenGL ES object name (buffer, vertex array, texture, framebuffer, renderbuffer) that
// deletes itself, so a renderer's GPU resources follow C++ lifetimes.
//
// Made and destroyed on the thread whose context is current; the context must outlive the object.
#pragma once

#include <utility>

namespace device::gl {

enum class GlKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer };

class GlObject {
public:
    GlObject() = default;
    // Generates one object of `kind`.
    explicit GlObject(GlKind kind);
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    GlObject(GlObject&& other) noexcept : kind_(other.kind_), name_(std::exchange(other.name_, 0u)) {}
    GlObject& operator=(GlObject&& other) noexcept;
    ~GlObject() { Release(); }

    // 0 when empty (moved from or default made).
    unsigned Name() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

private:
    void Release();

    GlKind kind_ = GlKind::Buffer;
    unsigned name_ = 0;
};

} // namespace device::gl
