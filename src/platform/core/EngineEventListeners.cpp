/*
 * Passes each engine event on to the attached listeners by walking one list in attachment order.
 * Every event goes through Each, which counts the events in progress, nested ones included. While
 * that count is above zero, Remove only blanks an entry, and the outermost event erases the
 * blanked ones when it ends, so positions stay valid during a walk.
 */
#include "platform/core/EngineEventListeners.h"

#include <algorithm>

namespace platform {

EventSubscription EngineEventListeners::Add(EngineEvents& listener) {
    const int id = nextId_++;
    entries_.push_back({id, &listener});
    ++attached_;
    // The subscription gets a weak pointer, so it does not keep the list alive; the list must
    // already be owned by a shared_ptr here.
    return EventSubscription(weak_from_this(), id);
}

void EngineEventListeners::Remove(int id) {
    // A blanked entry keeps its id until it is erased. Testing the listener as well makes a second
    // Remove of that id do nothing, so `attached_` drops once per listener.
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [id](const Entry& e) { return e.id == id && e.listener != nullptr; });
    if (it == entries_.end()) {
        return;
    }
    --attached_;
    if (telling_ > 0) {
        // Erasing would move the entries an event is walking.
        it->listener = nullptr;
    } else {
        entries_.erase(it);
    }
}

bool EngineEventListeners::Has(int id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && e.listener != nullptr; });
}

template <class Call>
void EngineEventListeners::Each(const Call& call) {
    // Counts down in a destructor so that a throwing listener can not leave the count raised. An
    // event told from within another takes it to 2; the inner one ends at 1 and erases nothing,
    // since the outer walk still relies on its indices.
    struct Telling {
        EngineEventListeners& list;
        explicit Telling(EngineEventListeners& l) : list(l) { ++list.telling_; }
        ~Telling() {
            if (--list.telling_ == 0) {
                std::erase_if(list.entries_, [](const Entry& e) { return e.listener == nullptr; });
            }
        }
    } telling(*this);
    // By index and up to the count at the start: a listener may attach others while it is told.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read afresh at each step, as an earlier listener may have detached this one. The pointer
        // is copied out before the call, so entries added during it may move the vector.
        if (EngineEvents* listener = entries_[i].listener) {
            call(*listener);
        }
    }
}

bool EngineEventListeners::OnLog(LogLevel level, std::string_view message) {
    bool kept = false;
    // The call stands left of `||` so that it still runs once `kept` is true; swapped, later
    // listeners would miss the line.
    Each([&](EngineEvents& l) { kept = l.OnLog(level, message) || kept; });
    return kept;
}

void EngineEventListeners::OnSceneLoading(const std::string& name) {
    Each([&](EngineEvents& l) { l.OnSceneLoading(name); });
}

void EngineEventListeners::OnSceneLoaded(Scene& scene) {
    Each([&](EngineEvents& l) { l.OnSceneLoaded(scene); });
}

void EngineEventListeners::OnSoundPlayed(const Component& player, std::string_view clip) {
    Each([&](EngineEvents& l) { l.OnSoundPlayed(player, clip); });
}

void EngineEventListeners::OnSoundStopped(const Component& player, std::string_view clip) {
    Each([&](EngineEvents& l) { l.OnSoundStopped(player, clip); });
}

void EngineEventListeners::OnHaptic(HapticType type) {
    Each([&](EngineEvents& l) { l.OnHaptic(type); });
}

void EngineEventListeners::OnWebAddressOpened(const std::string& url) {
    Each([&](EngineEvents& l) { l.OnWebAddressOpened(url); });
}

void EngineEventListeners::OnWebAddressRefused(std::string_view url) {
    Each([&](EngineEvents& l) { l.OnWebAddressRefused(url); });
}

void EngineEventListeners::OnStoreWritten(const std::string& key,
                                          const std::variant<int, std::string>& value) {
    Each([&](EngineEvents& l) { l.OnStoreWritten(key, value); });
}

void EngineEventListeners::OnAnalyticsEvent(std::string_view event, const nlohmann::json& record) {
    Each([&](EngineEvents& l) { l.OnAnalyticsEvent(event, record); });
}

} // namespace platform
