// DelayedCallQueue: the scene's one-shot timers, counted in game time.
//
// A call made during a tick waits for the next tick, so a delay of 0 never runs at once. A call made
// from a component's callback belongs to that component and is dropped if the component dies first.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;

class DelayedCallQueue {
public:
    struct Entry {
        double remaining = 0.0;
        std::function<void()> action;
        std::weak_ptr<Component> owner;
        bool owned = false;
        bool finished = false;
    };

    std::shared_ptr<Entry> Add(float seconds, std::function<void()> action, Component* owner);
    // Counts `deltaTime` off every call made before this tick and runs those that are due.
    void Tick(float deltaTime);
    void Clear() { entries_.clear(); }
    int PendingCount() const;

private:
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace platform
