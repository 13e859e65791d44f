#include "device/render/SceneRenderer.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <vector>

namespace device::render {

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& /*error*/) {
    return std::make_unique<SceneRenderer>();
}

void SceneRenderer::Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& /*stats*/) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    std::vector<platform::Camera*> cameras = scene.FindObjectsOfType<platform::Camera>();
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const platform::Camera* a, const platform::Camera* b) { return a->depth < b->depth; });
    const platform::Color background =
        cameras.empty() ? platform::colors::kBlack : cameras.front()->backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

} // namespace device::render
