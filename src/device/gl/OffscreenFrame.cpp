/*
 * Makes an off-screen render target in the current GL context and copies its colour back to
 * memory. Create checks the size, then has Build generate, size and attach the buffers; a frame
 * whose Build fails is destroyed at once, so callers receive a complete one or null. Drawing needs
 * Bind again once another framebuffer has been bound, while ReadPixels binds the frame for reading
 * itself. The framebuffer binding, viewport and pack alignment these methods set are not put back.
 */
#include "device/gl/OffscreenFrame.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace device::gl {
namespace {

// A status not listed is shown as its decimal number. That includes GL_FRAMEBUFFER_COMPLETE, which
// gets here when Build fails on a GL error alone: with GL_OUT_OF_MEMORY the message ends in
// "status 36053, GL error 1285".
std::string StatusName(GLenum status) {
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "GL_FRAMEBUFFER_UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    default:
        return "status " + std::to_string(status);
    }
}

} // namespace

std::unique_ptr<OffscreenFrame> OffscreenFrame::Create(int width, int height, std::string& error) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // maxSize starts at 0, so a query that writes nothing refuses every size. A side equal to the
    // limit is allowed.
    if (width < 1 || height < 1 || width > maxSize || height > maxSize) {
        error = "a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels was asked for; the context makes frames of 1 to " + std::to_string(maxSize) +
                " pixels a side";
        return nullptr;
    }
    auto frame = std::make_unique<OffscreenFrame>(Token{}, width, height);
    if (!frame->Build(error)) {
        return nullptr;
    }
    return frame;
}

OffscreenFrame::OffscreenFrame(Token /*token*/, int width, int height) : width_(width), height_(height) {}

OffscreenFrame::~OffscreenFrame() {
    // Zero names are skipped by GL, so a frame that failed half way releases what it made.
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depthStencil_);
    glDeleteRenderbuffers(1, &colour_);
}

bool OffscreenFrame::Build(std::string& error) {
    while (glGetError() != GL_NO_ERROR) {
        // Errors left by earlier calls are not this frame's.
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Running out of memory in glRenderbufferStorage is reported as a GL error, so the status
    // alone is not enough. The loop at the top makes sure the error read here comes from the calls
    // above.
    const GLenum glError = glGetError();
    if (status != GL_FRAMEBUFFER_COMPLETE || glError != GL_NO_ERROR) {
        // Create destroys the frame after this return, so it must not stay the bound one.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        error = "could not make a " + std::to_string(width_) + " x " + std::to_string(height_) +
                " framebuffer of RGBA8 colour and depth 24 / stencil 8: " + StatusName(status) +
                (glError != GL_NO_ERROR ? ", GL error " + std::to_string(glError) : "");
        return false;
    }
    glViewport(0, 0, width_, height_);
    return true;
}

void OffscreenFrame::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

RgbaImage OffscreenFrame::ReadPixels() const {
    RgbaImage image{.width = width_, .height = height_, .pixels = {}};
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * RgbaImage::kChannels;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // With an alignment of 8, GL would pad a 3 pixel row from 12 bytes to 16 and write past the
    // end of bottomUp, which has no room between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.reserve(bottomUp.size());
    // Turns the picture over by appending from the last row to the first: for a height of 3, rows
    // 2, 1 and 0, row 2 starting at rowBytes * 2.
    for (int row = height_ - 1; row >= 0; --row) {
        const auto start =
            bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row));
        image.pixels.insert(image.pixels.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return image;
}

} // namespace device::gl
