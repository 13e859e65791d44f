// EngineListener: a test's ears on an engine: it calls the functions set for the events the test wants
// and ignores the rest. It listens to the engine current when it is made, for as long as it lives.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/EventSubscription.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace testing_support {

class EngineListener final : public platform::EngineEvents {
public:
    using StoreValue = std::variant<int, std::string>;

    EngineListener() : listening_(platform::EngineContext::Current().AddListener(*this)) {}
    EngineListener(const EngineListener&) = delete;
    EngineListener& operator=(const EngineListener&) = delete;

    // A play or stop, with the clip's name (empty when the player lost its clip).
    std::function<void(platform::AudioEvent, const std::string& clip)> onSound;
    // The same, with the player.
    std::function<void(platform::AudioEvent, const platform::Component& player)> onSoundOf;
    std::function<void(platform::HapticType)> onHaptic;
    std::function<void(const std::string& url)> onUrl;
    std::function<void(const std::string& key, const StoreValue& value)> onStoreWrite;
    std::function<void(const std::string& name)> onSceneLoading;
    std::function<void(platform::Scene&)> onSceneLoaded;
    std::function<void(std::string_view event, const nlohmann::json& record)> onAnalytics;

    void OnSoundPlayed(const platform::Component& player, std::string_view clip) override {
        Sound(platform::AudioEvent::Play, player, clip);
    }
    void OnSoundStopped(const platform::Component& player, std::string_view clip) override {
        Sound(platform::AudioEvent::Stop, player, clip);
    }
    void OnHaptic(platform::HapticType type) override {
        if (onHaptic) {
            onHaptic(type);
        }
    }
    void OnWebAddressOpened(const std::string& url) override {
        if (onUrl) {
            onUrl(url);
        }
    }
    void OnStoreWritten(const std::string& key, const StoreValue& value) override {
        if (onStoreWrite) {
            onStoreWrite(key, value);
        }
    }
    void OnSceneLoading(const std::string& name) override {
        if (onSceneLoading) {
            onSceneLoading(name);
        }
    }
    void OnSceneLoaded(platform::Scene& scene) override {
        if (onSceneLoaded) {
            onSceneLoaded(scene);
        }
    }
    void OnAnalyticsEvent(std::string_view event, const nlohmann::json& record) override {
        if (onAnalytics) {
            onAnalytics(event, record);
        }
    }

    // Hears nothing more.
    void Stop() { listening_.Cancel(); }

private:
    void Sound(platform::AudioEvent event, const platform::Component& player, std::string_view clip) {
        if (onSound) {
            onSound(event, std::string(clip));
        }
        if (onSoundOf) {
            onSoundOf(event, player);
        }
    }

    platform::EventSubscription listening_;
};

} // namespace testing_support
