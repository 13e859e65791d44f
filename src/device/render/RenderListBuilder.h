// RenderListBuilder: the CPU pass of a frame: walks the scene once and fills a RenderList with what
// shows (no GL). Objects inactive in the hierarchy and disabled components are left out.
#pragma once

#include "device/render/RenderList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace platform {
class Camera;
class Scene;
} // namespace platform

namespace device::render {

class RenderListBuilder {
public:
    // The frame of `scene` for a target of `size` pixels into `list`, replacing what it held.
    static void Build(const platform::Scene& scene, glm::ivec2 size, RenderList& list);

private:
    // The cameras it kept, in drawing order.
    static std::vector<const platform::Camera*> AddCameras(const platform::Scene& scene, glm::ivec2 size,
                                                           RenderList& list);
    static void AddMeshes(const platform::Scene& scene, RenderList& list);
    static void AddLines(const platform::Scene& scene, RenderList& list);
    static void AddParticles(const platform::Scene& scene, RenderList& list);
    static void AddBlur(const platform::Scene& scene, const std::vector<const platform::Camera*>& cameras,
                        RenderList& list);
};

} // namespace device::render
