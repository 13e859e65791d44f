#include "platform/motion/DelayedCall.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace platform {

DelayedCall DelayedCall::After(Component& owner, float seconds, std::function<void()> action) {
    Scene& scene = Engine::Current().ActiveScene();
    return DelayedCall(scene.DelayedCalls().Add(seconds, std::move(action), &owner,
                                                Engine::Current().GetTime().FrameCount()));
}

DelayedCall DelayedCall::After(float seconds, std::function<void()> action) {
    Scene& scene = Engine::Current().ActiveScene();
    return DelayedCall(scene.DelayedCalls().Add(seconds, std::move(action), Lifecycle::Running(),
                                                Engine::Current().GetTime().FrameCount()));
}

void DelayedCall::Kill() {
    if (auto entry = entry_.lock()) {
        entry->finished = true;
    }
}

bool DelayedCall::IsPending() const {
    auto entry = entry_.lock();
    return entry && !entry->finished;
}

} // namespace platform
