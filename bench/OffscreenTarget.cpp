/*
 * Builds a GL context and a framebuffer in it, and bundles both with the render target that
 * describes them.
 */
#include "OffscreenTarget.h"

#include <GLES3/gl3.h>

namespace bench {

std::unique_ptr<OffscreenTarget> OffscreenTarget::Create(glm::ivec2 size, std::string& error) {
    // The context comes first because the framebuffer is created in it; if the frame fails, the
    // context is released on return.
    auto context = device::gl::OffscreenGlContext::Create(error);
    if (!context) {
        return nullptr;
    }
    auto frame = device::gl::OffscreenFrame::Create(size.x, size.y, error);
    if (!frame) {
        return nullptr;
    }
    return std::make_unique<OffscreenTarget>(Token{}, std::move(context), std::move(frame));
}

// `target_` reads the member `frame_`, since the parameter has been moved from by then.
OffscreenTarget::OffscreenTarget(Token /*token*/, std::unique_ptr<device::gl::OffscreenGlContext> context,
                                 std::unique_ptr<device::gl::OffscreenFrame> frame)
    : context_(std::move(context)),
      frame_(std::move(frame)), target_{frame_->Framebuffer(), {frame_->Width(), frame_->Height()}} {}

void OffscreenTarget::Finish() {
    glFinish();
}

} // namespace bench
