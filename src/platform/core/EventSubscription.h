// EventSubscription: a listener's place among an engine's listeners, for as long as it lives.
//
// Going (or Cancel) detaches the listener; a subscription that outlives its engine just holds nothing,
// so neither side can be left pointing at the other.
#pragma once

#include <memory>

namespace platform {

class EngineEventListeners;

class [[nodiscard]] EventSubscription {
public:
    EventSubscription() = default;
    ~EventSubscription();
    EventSubscription(EventSubscription&& other) noexcept;
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    // The listener hears nothing more; nothing happens when it is already detached or its engine is gone.
    void Cancel();
    // Whether the listener is still attached to a living list.
    bool Attached() const;

private:
    friend class EngineEventListeners;
    EventSubscription(std::weak_ptr<EngineEventListeners> listeners, int id);

    std::weak_ptr<EngineEventListeners> listeners_;
    int id_ = 0;
};

} // namespace platform
