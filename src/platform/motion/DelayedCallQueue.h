// DelayedCallQueue: the scene's one-shot timers, counted in game time.
//
// A call's time counts from the end of the frame that made it: it is first counted down in the next
// frame's tick, so a delay of 0 runs at the next tick, never at once, and "after 0.4 s" means 0.4 s after
// the frame in which it was asked for. A call belongs to its owner component and is dropped if the owner
// dies first.
#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;

class DelayedCallQueue : public SceneModule {
public:
    static DelayedCallQueue& Of(Scene& scene) { return scene.Module<DelayedCallQueue>(); }

    struct Entry {
        double remaining = 0.0;
        std::function<void()> action;
        std::weak_ptr<Component> owner;
        bool owned = false;
        bool finished = false;
        long bornFrame = 0;
    };

    // `frame` is the frame the call is made in.
    std::shared_ptr<Entry> Add(float seconds, std::function<void()> action, Component* owner, long frame);
    // Counts `deltaTime` off every call made before frame `frame` and runs those that are due.
    void Tick(float deltaTime, long frame);
    void Clear() { entries_.clear(); }
    void OnSceneUnload() override { Clear(); }
    int PendingCount() const;

private:
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace platform
