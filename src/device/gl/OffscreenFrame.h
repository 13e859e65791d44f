// OffscreenFrame: a framebuffer object of a given size that an OffscreenGlContext draws into, and reads
// back from.
//
// Colour is plain RGBA8 (GL_RGBA8), like a window's default framebuffer and WebGL 2's canvas: the bytes
// are whatever the shaders write, and the renderer writes display colour (see RenderTarget.h), so a
// screenshot and a screen show the same picture. Depth and stencil share one 24/8 renderbuffer. Made,
// bound and released on the thread whose context is current; the context must outlive the frame.
#pragma once

#include "device/RgbaImage.h"

#include <memory>
#include <string>

namespace device::gl {

class OffscreenFrame {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // A complete framebuffer of width x height pixels, bound and with its viewport set; null with `error`
    // set when the size is out of range or the driver can not make one.
    static std::unique_ptr<OffscreenFrame> Create(int width, int height, std::string& error);

    OffscreenFrame(Token token, int width, int height);
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;
    OffscreenFrame(OffscreenFrame&&) = delete;
    OffscreenFrame& operator=(OffscreenFrame&&) = delete;
    ~OffscreenFrame();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The GL framebuffer's name, for a renderer's target.
    unsigned Framebuffer() const { return framebuffer_; }

    // Makes this the draw and read framebuffer and sets the viewport to the whole of it.
    void Bind() const;
    // The colour buffer's bytes, the top row first (GL's own rows run bottom up).
    RgbaImage ReadPixels() const;

private:
    bool Build(std::string& error);

    int width_;
    int height_;
    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    unsigned int depthStencil_ = 0;
};

} // namespace device::gl
