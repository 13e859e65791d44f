// SceneRenderer: the 3D part of a frame: every enabled camera in depth order, the meshes, lines and
// particles it sees, lit and shadowed, and the blur of that view behind the UI.
#pragma once

#include "device/render/FrameStats.h"
#include "device/render/RenderTarget.h"

#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace device::render {

class SceneRenderer {
public:
    // Null with `error` set when the GPU programs can not be made. Needs a current context.
    static std::unique_ptr<SceneRenderer> Create(std::string& error);

    void Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats);
};

} // namespace device::render
