/*
 * Turns the scene's live components into the flat lists of a RenderList. Build runs one step per
 * kind of content, and each step resets its own part of the list first, so the same list can be
 * passed in every frame. AddCameras also returns the cameras it kept, in drawing order, and
 * AddBlur uses them to find how many are blurred. Mesh and line entries hold pointers into the
 * components, so the scene must outlive the use of the list.
 */
#include "device/render/RenderListBuilder.h"

#include "device/render/CameraMatrices.h"
#include "device/render/ParticleLook.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

#include <algorithm>

namespace device::render {
namespace {

// A transparent background keeps the picture of the cameras drawn before.
bool ClearsColour(const platform::Camera& camera) {
    return camera.backgroundColor.a > 0.0f;
}

} // namespace

void RenderListBuilder::Build(const platform::Scene& scene, glm::ivec2 size, RenderList& list) {
    const std::vector<const platform::Camera*> cameras = AddCameras(scene, size, list);
    AddMeshes(scene, list);
    AddLines(scene, list);
    AddParticles(scene, list);
    AddBlur(scene, cameras, list);
}

std::vector<const platform::Camera*> RenderListBuilder::AddCameras(const platform::Scene& scene,
                                                                   glm::ivec2 size, RenderList& list) {
    list.cameras.clear();
    std::vector<platform::Camera*> cameras = scene.FindObjectsOfType<platform::Camera>();
    std::erase_if(cameras, [](const platform::Camera* camera) { return !camera->Enabled(); });
    // Stable, so cameras of equal depth keep the order the scene returned them in.
    std::stable_sort(
        cameras.begin(), cameras.end(),
        [](const platform::Camera* a, const platform::Camera* b) { return a->depth < b->depth; });
    // A camera that clears colour hides every camera before it.
    auto first = cameras.begin();
    // Ends on the last camera that clears. With three cameras of which only the second clears, the
    // first is dropped and two remain; if none clears, `first` stays at the beginning and all are
    // kept.
    for (auto it = cameras.begin(); it != cameras.end(); ++it) {
        if (ClearsColour(**it)) {
            first = it;
        }
    }
    // Both sides are raised to at least 1, so a zero-sized view does not divide by zero.
    const float aspect = static_cast<float>(std::max(size.x, 1)) / static_cast<float>(std::max(size.y, 1));
    std::vector<const platform::Camera*> kept;
    for (auto it = first; it != cameras.end(); ++it) {
        // Pushed in step with list.cameras, so an index means the same camera in both; AddBlur's
        // count depends on that.
        kept.push_back(*it);
        const platform::Camera& camera = **it;
        const platform::Transform& pose = camera.GetTransform();
        // The first kept camera is marked as clearing even if its background is transparent,
        // because no earlier picture exists for it to keep.
        list.cameras.push_back({
            .view = CameraMatrices::View(pose.Position(), pose.Rotation()),
            .projection = CameraMatrices::Projection(camera.fieldOfView, aspect, camera.nearClipPlane,
                                                     camera.farClipPlane),
            .position = pose.Position(),
            .forward = pose.Forward(),
            .background = camera.backgroundColor,
            .clearsColour = it == first || ClearsColour(camera),
            .cullingMask = static_cast<unsigned>(camera.cullingMask),
        });
    }
    return kept;
}

void RenderListBuilder::AddMeshes(const platform::Scene& scene, RenderList& list) {
    list.meshes.clear();
    for (const platform::MeshRenderer* renderer : scene.FindObjectsOfType<platform::MeshRenderer>()) {
        if (!renderer->IsVisible()) {
            continue;
        }
        list.meshes.push_back({
            .mesh = &renderer->mesh,
            .texture = &renderer->texture,
            .object = &renderer->GetGameObject(),
            .layer = renderer->GetGameObject().Layer(),
            .world = renderer->GetTransform().LocalToWorldMatrix(),
            .colour = renderer->color,
            .textureOffset = renderer->textureOffset,
            .skin = nullptr,
        });
    }
    for (const platform::SkinnedMesh* skin : scene.FindObjectsOfType<platform::SkinnedMesh>()) {
        if (!skin->Enabled()) {
            continue;
        }
        list.meshes.push_back({
            .mesh = &skin->mesh,
            .texture = nullptr,
            .object = &skin->GetGameObject(),
            .layer = skin->GetGameObject().Layer(),
            .world = skin->GetTransform().LocalToWorldMatrix(),
            // A skinned mesh has no colour of its own: its model's colours show as they are.
            .colour = glm::vec4(1.0f),
            .textureOffset = glm::vec2(0.0f),
            .skin = skin,
        });
    }
}

void RenderListBuilder::AddLines(const platform::Scene& scene, RenderList& list) {
    // Only the count is reset. The entries stay so that their point vectors keep their storage,
    // which means those at or past lineCount are left over from earlier frames and must not be
    // read.
    list.lineCount = 0;
    for (const platform::LineRenderer* line : scene.FindObjectsOfType<platform::LineRenderer>()) {
        // A line needs two points to have a segment.
        if (!line->Enabled() || line->PositionCount() < 2) {
            continue;
        }
        if (list.lines.size() <= static_cast<std::size_t>(list.lineCount)) {
            list.lines.emplace_back();
        }
        // The slot may hold an older line, so every field of LineDraw is assigned below; a field
        // added to the struct needs its own line here.
        LineDraw& draw = list.lines[static_cast<std::size_t>(list.lineCount++)];
        const std::vector<glm::vec3> points = line->WorldPositions();
        draw.points.assign(points.begin(), points.end());
        const std::vector<float> u = line->TextureCoordinates();
        draw.u.assign(u.begin(), u.end());
        draw.width = line->width;
        draw.colour = line->color;
        draw.texture = &line->texture;
        draw.textureScale = line->textureScale;
        draw.object = &line->GetGameObject();
        draw.layer = line->GetGameObject().Layer();
    }
}

void RenderListBuilder::AddParticles(const platform::Scene& scene, RenderList& list) {
    list.particles.clear();
    list.particleRuns.clear();
    std::vector<platform::ParticleEffect*> effects = scene.FindObjectsOfType<platform::ParticleEffect>();
    std::erase_if(effects, [](const platform::ParticleEffect* effect) {
        return !effect->Enabled() || effect->ParticleCount() == 0;
    });
    // One run per layer, so a camera draws the layers it sees in few calls.
    std::stable_sort(effects.begin(), effects.end(),
                     [](const platform::ParticleEffect* a, const platform::ParticleEffect* b) {
                         return a->GetGameObject().Layer() < b->GetGameObject().Layer();
                     });
    for (const platform::ParticleEffect* effect : effects) {
        const int layer = effect->GetGameObject().Layer();
        // The sort puts effects of one layer side by side, so comparing with the last run is
        // enough to give each layer a single run, even when several effects share it.
        if (list.particleRuns.empty() || list.particleRuns.back().layer != layer) {
            list.particleRuns.push_back(
                {.layer = layer, .first = static_cast<int>(list.particles.size()), .count = 0});
        }
        // Counted ahead of the loop below, which must push exactly one sprite per age; otherwise
        // this run and those after it would point at the wrong sprites.
        list.particleRuns.back().count += static_cast<int>(effect->Ages().size());
        const std::uint32_t seed = ParticleLook::Seed(*effect);
        const platform::Transform& emitter = effect->GetTransform();
        const glm::vec3 origin = emitter.Position();
        const glm::quat rotation = emitter.Rotation();
        const std::vector<float>& ages = effect->Ages();
        // Treats the ages as those of the most recently emitted particles, oldest first. With 100
        // emitted and 30 ages, the serials are 70 to 99. Serials rather than indices go to Sprite,
        // so a particle keeps its look when older ones drop out and its index shifts. The
        // subtraction is unsigned and needs EmittedCount to be no smaller than the number of ages.
        const std::uint64_t firstSerial = effect->EmittedCount() - ages.size();
        for (std::size_t i = 0; i < ages.size(); ++i) {
            list.particles.push_back(
                ParticleLook::Sprite(*effect, seed, firstSerial + i, ages[i], origin, rotation));
        }
    }
}

void RenderListBuilder::AddBlur(const platform::Scene& scene,
                                const std::vector<const platform::Camera*>& cameras, RenderList& list) {
    list.blurStrength = 0.0f;
    // The default, with every kept camera in the blurred picture, stands unless a camera carrying
    // the blur is found below.
    list.blurredCameras = cameras.size();
    bool sourceOn = false;
    for (const platform::BlurSource* source : scene.FindObjectsOfType<platform::BlurSource>()) {
        sourceOn = sourceOn || source->Enabled();
    }
    // Without an enabled source anywhere in the scene the strength stays 0, whatever the effects
    // say.
    if (!sourceOn) {
        return;
    }
    for (const platform::BlurEffect* effect : scene.FindObjectsOfType<platform::BlurEffect>()) {
        if (effect->Enabled()) {
            // Several enabled effects do not add up; the strongest wins, on whatever object it
            // sits.
            list.blurStrength = std::max(list.blurStrength, effect->Strength());
        }
    }
    // The blur softens what the cameras drew up to the one that carries it; the cameras after it draw
    // sharp on top.
    for (std::size_t i = cameras.size(); i > 0; --i) {
        // i is a count, one above the index, so the unsigned loop ends at 0 without wrapping and i
        // can be stored directly. If the second of three cameras carries both components, enabled,
        // the result is 2 and the third draws sharp. Searching from the end makes the last such
        // camera decide.
        const platform::GameObject& object = cameras[i - 1]->GetGameObject();
        const auto* source = object.GetComponent<platform::BlurSource>();
        const auto* effect = object.GetComponent<platform::BlurEffect>();
        if (source != nullptr && source->Enabled() && effect != nullptr && effect->Enabled()) {
            list.blurredCameras = i;
            return;
        }
    }
}

} // namespace device::render
