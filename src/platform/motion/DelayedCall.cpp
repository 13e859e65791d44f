/*
 * Hands out weak handles to timer entries that the active scene's queue owns. Both After overloads
 * stamp the entry with the current frame; the handle then only reads or sets its finished flag, so
 * dropping a handle cancels nothing.
 */
#include "platform/motion/DelayedCall.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"

namespace platform {

DelayedCall DelayedCall::After(Component& owner, float seconds, std::function<void()> action) {
    Scene& scene = EngineContext::Current().ActiveScene();
    return DelayedCall(DelayedCallQueue::Of(scene).Add(seconds, std::move(action), &owner,
                                                       EngineContext::Current().GetTime().FrameCount()));
}

DelayedCall DelayedCall::After(float seconds, std::function<void()> action) {
    Scene& scene = EngineContext::Current().ActiveScene();
    return DelayedCall(DelayedCallQueue::Of(scene).Add(seconds, std::move(action), Lifecycle::Running(),
                                                       EngineContext::Current().GetTime().FrameCount()));
}

void DelayedCall::Kill() {
    if (auto entry = entry_.lock()) {
        entry->finished = true;
    }
}

// Already false inside the action, because the queue marks an entry finished before running it.
bool DelayedCall::IsPending() const {
    auto entry = entry_.lock();
    return entry && !entry->finished;
}

} // namespace platform
