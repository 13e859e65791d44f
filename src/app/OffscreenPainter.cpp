/*
 * Create makes the context, the frame and the renderer in that order, then fills the renderer with
 * images and models; Paint draws a scene into the frame and returns its pixels.
 */
#include "app/OffscreenPainter.h"

#include "app/Assets.h"
#include "app/ImageAssets.h"
#include "app/ModelMeshes.h"

namespace app {

std::unique_ptr<OffscreenPainter> OffscreenPainter::Create(glm::ivec2 size, std::string& error) {
    auto context = device::gl::OffscreenGlContext::Create(error);
    if (!context) {
        return nullptr;
    }
    auto painter = std::make_unique<OffscreenPainter>(Token{}, std::move(context));
    // From here on, a failed step drops the half-filled painter, which releases what was already
    // made, the context last.
    painter->frame_ = device::gl::OffscreenFrame::Create(size.x, size.y, error);
    if (!painter->frame_) {
        return nullptr;
    }
    painter->renderer_ = device::render::Renderer::Create(
        {.fontPath = Assets::UiFont(), .atlasPath = Assets::UiAtlas()}, error);
    if (!painter->renderer_) {
        return nullptr;
    }
    ImageAssets::Attach(*painter->renderer_);
    ModelMeshes::AddTo(painter->renderer_->Meshes(), Assets::Root());
    return painter;
}

// Leaves frame_ and renderer_ null for Create to fill; Paint uses both without a check.
OffscreenPainter::OffscreenPainter(Token /*token*/, std::unique_ptr<device::gl::OffscreenGlContext> context)
    : context_(std::move(context)) {}

device::RgbaImage OffscreenPainter::Paint(platform::Scene& scene) {
    frame_->Bind();
    renderer_->Draw(scene,
                    {.framebuffer = frame_->Framebuffer(), .size = {frame_->Width(), frame_->Height()}});
    return frame_->ReadPixels();
}

} // namespace app
