/*
 * Puts one-shot actions on the active scene's queue and returns a handle to the queued entry. The
 * handle holds the entry weakly, so it never keeps a call alive, and Kill and IsPending still work
 * once the entry is gone.
 */
#include "platform/DelayedCall.h"

#include "platform/Engine.h"
#include "platform/Lifecycle.h"
#include "platform/Scene.h"

namespace platform {

DelayedCall DelayedCall::After(Component& owner, float seconds, std::function<void()> action) {
    Scene& scene = Engine::Current().ActiveScene();
    return DelayedCall(scene.DelayedCalls().Add(seconds, std::move(action), &owner,
                                                Engine::Current().GetTime().FrameCount()));
}

DelayedCall DelayedCall::After(float seconds, std::function<void()> action) {
    Scene& scene = Engine::Current().ActiveScene();
    // With no owner given, the component reported as running becomes the owner.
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
