#include "device/render/SceneRenderer.h"

#include "device/render/ColourSpace.h"
#include "device/render/RenderListBuilder.h"
#include "platform/core/Scene.h"

#include <GLES3/gl3.h>

namespace device::render {

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error) {
    auto meshPass = MeshPass::Create(error);
    if (!meshPass) {
        return nullptr;
    }
    auto present = PresentPass::Create(error);
    if (!present) {
        return nullptr;
    }
    auto renderer = std::make_unique<SceneRenderer>(Token{}, std::move(meshPass), std::move(present));
    if (!renderer->shadow_.Create()) {
        error = "the renderer could not make its " + std::to_string(ShadowMap::kSize) + " x " +
                std::to_string(ShadowMap::kSize) + " shadow map (a 24-bit depth texture framebuffer)";
        return nullptr;
    }
    return renderer;
}

SceneRenderer::SceneRenderer(Token /*token*/, std::unique_ptr<MeshPass> meshPass,
                             std::unique_ptr<PresentPass> present)
    : meshPass_(std::move(meshPass)), present_(std::move(present)) {}

void SceneRenderer::Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats) {
    RenderListBuilder::Build(scene, target.size, list_);
    if (target.size.x < 1 || target.size.y < 1 || !sceneTarget_.Resize(target.size)) {
        return;
    }
    meshPass_->Prepare(list_, meshes_, textures_);
    sceneTarget_.Bind();
    if (list_.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraView& camera : list_.cameras) {
        DrawCamera(camera, stats);
    }
    present_->Draw(sceneTarget_.ColourTexture(), target);
    ++stats.drawCalls;
}

void SceneRenderer::DrawCamera(const CameraView& camera, FrameStats& stats) {
    shadow_.Begin(camera.position, camera.forward, MeshPass::TowardLight());
    meshPass_->DrawDepth(shadow_.LightViewProjection(), stats);
    sceneTarget_.Bind();
    glDepthMask(GL_TRUE);
    if (camera.clearsColour) {
        const glm::vec4 background = ColourSpace::ToLinear(camera.background);
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    meshPass_->Draw(camera, shadow_, stats);
}

} // namespace device::render
