#include "device/render/Renderer.h"

namespace device::render {

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string& error) {
    auto scene = SceneRenderer::Create(error);
    if (!scene) {
        return nullptr;
    }
    auto ui = UiRenderer::Create(options.fontPath, error);
    if (!ui) {
        return nullptr;
    }
    return std::make_unique<Renderer>(Token{}, std::move(scene), std::move(ui));
}

Renderer::Renderer(Token /*token*/, std::unique_ptr<SceneRenderer> scene, std::unique_ptr<UiRenderer> ui)
    : scene_(std::move(scene)), ui_(std::move(ui)) {}

void Renderer::Draw(platform::Scene& scene, const RenderTarget& target) {
    stats_ = {};
    scene_->Draw(scene, target, stats_);
    ui_->Draw(scene, target, stats_);
}

} // namespace device::render
