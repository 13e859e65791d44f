/*
 * Builds the scene and UI renderers as a pair, so Create hands back both or nothing. Texture and
 * sprite sources pass straight through to the half that uses them. A frame runs the scene first,
 * because that leaves the target bound for the UI to draw over, and both halves add to the same
 * stats.
 */
#include "device/render/Renderer.h"

#include <GLES3/gl3.h>

#include <string>
#include <utility>

namespace device::render {

RendererOptions RendererOptions::ForWindow(std::string fontPath, std::string atlasPath) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null without a current context, and a std::string can not be made from
    // null. The empty name matches no software rasteriser, so multisampling stays at its default.
    return ForRenderer(std::move(fontPath), std::move(atlasPath), name != nullptr ? name : "");
}

RendererOptions RendererOptions::ForRenderer(std::string fontPath, std::string atlasPath,
                                             const std::string& renderer) {
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SwiftShader") != std::string::npos;
    return {.fontPath = std::move(fontPath),
            .atlasPath = std::move(atlasPath),
            .multisamples = software ? 0 : SceneRenderer::kDefaultMultisamples};
}

std::unique_ptr<Renderer> Renderer::Create(const RendererOptions& options, std::string& error) {
    auto scene = SceneRenderer::Create(error, options.multisamples);
    if (!scene) {
        return nullptr;
    }
    auto ui = UiRenderer::Create(options.fontPath, options.atlasPath, error);
    if (!ui) {
        return nullptr;
    }
    return std::make_unique<Renderer>(Token{}, std::move(scene), std::move(ui));
}

Renderer::Renderer(Token /*token*/, std::unique_ptr<SceneRenderer> scene, std::unique_ptr<UiRenderer> ui)
    : scene_(std::move(scene)), ui_(std::move(ui)) {}

void Renderer::SetTextures(std::unique_ptr<TextureSource> textures) {
    scene_->Textures().SetSource(std::move(textures));
}

void Renderer::SetSprites(std::unique_ptr<UiSpriteSource> sprites) {
    ui_->SetSprites(std::move(sprites));
}

void Renderer::Draw(platform::Scene& scene, const RenderTarget& target) {
    // Cleared here because both halves only add to it; a frame that draws nothing then reports
    // zeros, not the previous frame's cost.
    stats_ = {};
    scene_->Draw(scene, target, stats_);
    ui_->Draw(scene, target, stats_);
}

} // namespace device::render
