// StageCamera: the main camera as a stage driver sees it, looked up once and then held by a weak handle.
//
// Camera::Main searches the scene's cameras on every call. A stage is seen through one camera, so it is
// looked up again only when the held one is gone or no longer active and enabled.
#pragma once

#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

namespace app {

class StageCamera {
public:
    const platform::Camera* Find() {
        if (const platform::Camera* held = held_.Get(); held != nullptr && held->IsActiveAndEnabled()) {
            return held;
        }
        platform::Camera* found = platform::Camera::Main();
        held_ = found;
        return found;
    }

private:
    platform::Handle<platform::Camera> held_;
};

} // namespace app
