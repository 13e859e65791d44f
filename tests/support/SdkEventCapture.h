// SdkEventCapture: what the outside SDKs' stand-ins report while it lives, starting from a fresh launch.
//
// It listens to the engine current when it is made, and resets the Facebook stand-in on the way in and
// out, so no test sees another's initialisation.
#pragma once

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"
#include "platform/services/FacebookSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct SdkEvent {
    std::string name;
    nlohmann::json record;
};

class SdkEventCapture final : public platform::EngineEvents {
public:
    SdkEventCapture() { platform::FacebookSdk::Reset(); }
    ~SdkEventCapture() override {
        listening_.Cancel();
        platform::FacebookSdk::Reset();
    }
    SdkEventCapture(const SdkEventCapture&) = delete;
    SdkEventCapture& operator=(const SdkEventCapture&) = delete;

    void OnAnalyticsEvent(std::string_view name, const nlohmann::json& record) override {
        events_.push_back({std::string(name), record});
    }

    const std::vector<SdkEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(events_.begin(), events_.end(), [&](const SdkEvent& e) { return e.name == name; }));
    }
    // The records of the events called `name`, in order.
    std::vector<nlohmann::json> RecordsOf(std::string_view name) const {
        std::vector<nlohmann::json> records;
        for (const SdkEvent& e : events_) {
            if (e.name == name) {
                records.push_back(e.record);
            }
        }
        return records;
    }
    // The names of the events whose name starts with `prefix`, in order.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const {
        std::vector<std::string> names;
        for (const SdkEvent& e : events_) {
            if (e.name.starts_with(prefix)) {
                names.push_back(e.name);
            }
        }
        return names;
    }
    // Every event as text, names and records, for checks that something never appears in them.
    std::string Text() const {
        std::string text;
        for (const SdkEvent& e : events_) {
            text += e.name + " " + e.record.dump() + "\n";
        }
        return text;
    }

private:
    std::vector<SdkEvent> events_;
    platform::EventSubscription listening_ = platform::EngineContext::Current().AddListener(*this);
};

} // namespace testing_support
