// UiRenderer: the UI part of a frame, drawn over the 3D view: every enabled canvas in sorting order,
// its images, buttons, sliders, input fields and labels, batched into few draw calls.
#pragma once

#include "device/render/FrameStats.h"
#include "device/render/RenderTarget.h"

#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace device::render {

class UiRenderer {
public:
    // Null with `error` set when the GPU programs can not be made. A font that can not be read is not
    // an error: one warning, and labels draw as placeholders. Needs a current context.
    static std::unique_ptr<UiRenderer> Create(const std::string& fontPath, std::string& error);

    void Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats);
};

} // namespace device::render
