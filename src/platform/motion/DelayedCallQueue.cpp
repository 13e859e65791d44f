/*
 * Keeps one-shot timers in the order they were added and runs the due ones from Tick. Finished
 * entries, whether run or killed through a handle, stay in the list until the sweep that ends a
 * tick.
 */
#include "platform/motion/DelayedCallQueue.h"

#include "platform/core/Component.h"
#include "platform/core/Lifecycle.h"

#include <algorithm>

namespace platform {
namespace {
// Frame times summed in floating point drift; a call this close to due is due.
constexpr double kDueTolerance = 1e-6;
} // namespace

std::shared_ptr<DelayedCallQueue::Entry> DelayedCallQueue::Add(float seconds, std::function<void()> action,
                                                               Component* owner, long frame) {
    auto entry = std::make_shared<Entry>();
    entry->bornFrame = frame;
    entry->remaining = std::max(0.0f, seconds);
    entry->action = std::move(action);
    if (owner != nullptr) {
        entry->owner = owner->weak_from_this();
        // Tells a call made without an owner from one whose owner has died, since the weak pointer
        // is empty in both cases.
        entry->owned = true;
    }
    entries_.push_back(entry);
    return entry;
}

void DelayedCallQueue::Tick(float deltaTime, long frame) {
    // Actions may add calls, which wait beyond this count, or clear the list, which the second
    // bound catches.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        // The copy keeps the entry and its action alive if the list changes while the action runs.
        const std::shared_ptr<Entry> entry = entries_[i];
        if (entry->finished || entry->bornFrame == frame) {
            continue;
        }
        entry->remaining -= deltaTime;
        if (entry->remaining > kDueTolerance) {
            continue;
        }
        entry->finished = true;
        if (!entry->owned) {
            Lifecycle::GuardUnowned("Delayed call", entry->action);
            continue;
        }
        if (auto owner = entry->owner.lock(); owner && !owner->IsDestroyed()) {
            Lifecycle::Guard(*owner, "delayed call", entry->action);
        }
    }
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->finished; });
}

int DelayedCallQueue::PendingCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

} // namespace platform
