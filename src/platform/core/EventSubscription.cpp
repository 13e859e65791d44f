/*
 * Ties a listener's attachment to the lifetime of a movable handle, which holds a weak pointer to
 * the list and the entry's id. Moving hands both over and leaves the source empty, so one handle
 * at a time can detach the entry.
 */
#include "platform/core/EventSubscription.h"

#include "platform/core/EngineEventListeners.h"

#include <utility>

namespace platform {

EventSubscription::EventSubscription(std::weak_ptr<EngineEventListeners> listeners, int id)
    : listeners_(std::move(listeners)), id_(id) {}

EventSubscription::~EventSubscription() {
    Cancel();
}

EventSubscription::EventSubscription(EventSubscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {
    other.listeners_.reset();
}

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // Detaches the current listener first; once its id is overwritten, this handle could no
        // longer remove it.
        Cancel();
        listeners_ = std::move(other.listeners_);
        other.listeners_.reset();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void EventSubscription::Cancel() {
    if (const std::shared_ptr<EngineEventListeners> listeners = listeners_.lock()) {
        listeners->Remove(id_);
    }
    listeners_.reset();
    id_ = 0;
}

bool EventSubscription::Attached() const {
    const std::shared_ptr<EngineEventListeners> listeners = listeners_.lock();
    return listeners && listeners->Has(id_);
}

} // namespace platform
