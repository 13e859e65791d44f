// DelayedCall: run an action once after some seconds of game time.
//
//   DelayedCall::After(*this, 0.4f, [this] { ChangeStage(); });
//
// The call belongs to the active scene (a reload drops it) and to its owner component: it is dropped if
// the owner is destroyed first, so an action that captures the owner never runs on a dead one. Game code
// names the owner; without one, a call made from a component's callback belongs to that component. A
// delay of 0 runs at the next tick of the timer, never at once.
#pragma once

#include "platform/motion/DelayedCallQueue.h"

#include <functional>
#include <memory>

namespace platform {

class Component;

class DelayedCall {
public:
    DelayedCall() = default;

    static DelayedCall After(Component& owner, float seconds, std::function<void()> action);
    static DelayedCall After(float seconds, std::function<void()> action);

    // Cancels the call if it has not run yet.
    void Kill();
    bool IsPending() const;

private:
    explicit DelayedCall(std::weak_ptr<DelayedCallQueue::Entry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<DelayedCallQueue::Entry> entry_;
};

} // namespace platform
