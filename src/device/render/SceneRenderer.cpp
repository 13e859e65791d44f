/*
 * Runs a frame as list, camera loop, resolve, optional blur and present. The list is rebuilt on
 * each Draw and then read by the passes, which prepare once for all cameras. The cameras share one
 * shadow map and one scene target, so each camera fills the map and uses it before the next one
 * starts.
 */
#include "device/render/SceneRenderer.h"

#include "device/render/ColourSpace.h"
#include "device/render/RenderListBuilder.h"
#include "platform/core/Scene.h"

#include <GLES3/gl3.h>

namespace device::render {

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error, int multisamples) {
    Passes passes;
    // Each pass is made only when the one before it exists, so `error` keeps the first failure and
    // a missing present pass stands for a failure anywhere in the chain.
    passes.meshes = MeshPass::Create(error);
    if (passes.meshes) {
        passes.lines = LinePass::Create(error);
    }
    if (passes.lines) {
        passes.particles = ParticlePass::Create(error);
    }
    if (passes.particles) {
        passes.blur = BlurPass::Create(error);
    }
    if (passes.blur) {
        passes.present = PresentPass::Create(error);
    }
    if (!passes.present) {
        return nullptr;
    }
    auto renderer = std::make_unique<SceneRenderer>(Token{}, std::move(passes));
    renderer->sceneTarget_.SetSamples(multisamples);
    if (!renderer->shadow_.Create()) {
        error = "the renderer could not make its " + std::to_string(ShadowMap::kSize) + " x " +
                std::to_string(ShadowMap::kSize) + " shadow map (a 24-bit depth texture framebuffer)";
        return nullptr;
    }
    return renderer;
}

SceneRenderer::SceneRenderer(Token /*token*/, Passes passes) : passes_(std::move(passes)) {}

void SceneRenderer::Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats) {
    RenderListBuilder::Build(scene, target.size, list_);
    // A side below 1 pixel ends the frame before Resize, so the buffers of the last usable size
    // are kept.
    if (target.size.x < 1 || target.size.y < 1 || !sceneTarget_.Resize(target.size)) {
        return;
    }
    passes_.meshes->Prepare(list_, meshes_, textures_);
    passes_.particles->Prepare(list_);
    sceneTarget_.Bind();
    // Clearing otherwise happens in DrawCamera, so with no camera the target would still show an
    // earlier picture.
    if (list_.cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    const bool blurs = list_.blurStrength > 0.0f;
    bool blurDrawn = false;
    for (std::size_t i = 0; i < list_.cameras.size(); ++i) {
        DrawCamera(list_.cameras[i], stats);
        // With 3 cameras and blurredCameras at 1, this runs after the first and the other two draw
        // over the result. With blurredCameras at 3 it never runs, and the blur is left to the
        // end, where its texture is presented directly.
        if (blurs && i + 1 == list_.blurredCameras && i + 1 < list_.cameras.size()) {
            // The cameras after the blurred one draw sharp over the blurred picture.
            sceneTarget_.Resolve();
            unsigned blurred = 0;
            const bool applied = passes_.blur->Apply(sceneTarget_.ColourTexture(), target.size,
                                                     list_.blurStrength, blurred, stats);
            // Resolve left framebuffer 0 bound, so the scene target has to come back before Cover
            // and the remaining cameras draw.
            sceneTarget_.Bind();
            if (applied) {
                passes_.blur->Cover(stats);
            }
            // Set even when Apply failed, or the blur after the loop would soften the cameras
            // meant to stay sharp.
            blurDrawn = true;
        }
    }
    sceneTarget_.Resolve();
    unsigned shown = sceneTarget_.ColourTexture();
    if (blurs && !blurDrawn) {
        unsigned blurred = 0;
        if (passes_.blur->Apply(shown, target.size, list_.blurStrength, blurred, stats)) {
            shown = blurred;
        }
    }
    passes_.present->Draw(shown, target);
    ++stats.drawCalls;
}

void SceneRenderer::DrawCamera(const CameraView& camera, FrameStats& stats) {
    // The map is centred on this camera, so its depth is drawn again for each one, ahead of the
    // lit meshes that compare against it.
    shadow_.Begin(camera.position, camera.forward, MeshPass::TowardLight());
    passes_.meshes->DrawDepth(shadow_.LightViewProjection(), camera, stats);
    sceneTarget_.Bind();
    // glClear leaves depth untouched while the depth mask is off, so writing is switched on before
    // either clear.
    glDepthMask(GL_TRUE);
    if (camera.clearsColour) {
        // The target encodes to sRGB on clears too, so the colour must be given in linear light.
        const glm::vec4 background = ColourSpace::ToLinear(camera.background);
        glClearColor(background.r, background.g, background.b, background.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    passes_.meshes->Draw(camera, shadow_, stats);
    passes_.lines->Draw(list_, camera, textures_, stats);
    passes_.particles->Draw(camera, stats);
}

} // namespace device::render
