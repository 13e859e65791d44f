// EngineEventListeners: the listeners of one engine (or of the process-wide log fallback), told of each
// event in the order they attached.
//
// It is itself an EngineEvents: emitting to it tells every listener. A listener that attaches while an
// event is being told hears the next one; one that detaches meanwhile hears nothing more, not even the
// rest of that event. Held by a shared_ptr so subscriptions can tell whether it still lives.
#pragma once

#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class EngineEventListeners final : public EngineEvents,
                                   public std::enable_shared_from_this<EngineEventListeners> {
public:
    EngineEventListeners() = default;
    EngineEventListeners(const EngineEventListeners&) = delete;
    EngineEventListeners& operator=(const EngineEventListeners&) = delete;

    // `listener` hears every event from now until the subscription goes.
    EventSubscription Add(EngineEvents& listener);
    bool Empty() const { return attached_ == 0; }

    // True when any listener kept the line; every listener is told either way.
    bool OnLog(LogLevel level, std::string_view message) override;
    void OnSceneLoading(const std::string& name) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSoundPlayed(const Component& player, std::string_view clip) override;
    void OnSoundStopped(const Component& player, std::string_view clip) override;
    void OnHaptic(HapticType type) override;
    void OnWebAddressOpened(const std::string& url) override;
    void OnWebAddressRefused(std::string_view url) override;
    void OnStoreWritten(const std::string& key, const std::variant<int, std::string>& value) override;
    void OnAnalyticsEvent(std::string_view event, const nlohmann::json& record) override;

private:
    friend class EventSubscription;

    struct Entry {
        int id;
        // Not owned: the subscription detaches it before it goes. Null once detached mid-event.
        EngineEvents* listener;
    };

    template <class Call>
    void Each(const Call& call);
    void Remove(int id);
    bool Has(int id) const;

    std::vector<Entry> entries_;
    std::size_t attached_ = 0;
    int nextId_ = 1;
    // Events being told right now; entries detached meanwhile are cleared, and dropped when it is 0.
    int telling_ = 0;
};

} // namespace platform
