// EngineEvents: what an engine tells the world outside it, one call per kind of event.
//
// A listener (the app's trace and analytics file, a device backend, a test) overrides the calls it cares
// about and attaches itself to one engine (EngineContext::AddListener); the others do nothing. Modules
// emit through EngineContext::CurrentEvents(), so the events of one engine reach only its own listeners.
#pragma once

#include "platform/core/HapticType.h"
#include "platform/core/Log.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Component;
class Scene;

class EngineEvents {
public:
    virtual ~EngineEvents() = default;

    // A diagnostic line; returns whether the listener kept it. A line no listener keeps goes on to the
    // process-wide fallback (Log), so nothing is lost where nobody asked for the engine's lines.
    virtual bool OnLog(LogLevel level, std::string_view message);

    // A scene load begins, before the old scene goes; with the name of the scene to come.
    virtual void OnSceneLoading(const std::string& name);
    // A scene is built and awake.
    virtual void OnSceneLoaded(Scene& scene);

    // An audio player started its clip, also over itself; `clip` is the clip's own name.
    virtual void OnSoundPlayed(const Component& player, std::string_view clip);
    // A playing player was silenced (Stop, or disabled); a clip that ends by itself is not told.
    virtual void OnSoundStopped(const Component& player, std::string_view clip);

    // A haptic pulse was asked for while haptics are on; never None.
    virtual void OnHaptic(HapticType type);

    // An accepted web address; whoever can show it opens it.
    virtual void OnWebAddressOpened(const std::string& url);
    // An address that is not a web address was refused (and warned about).
    virtual void OnWebAddressRefused(std::string_view url);

    // A successful write to the engine's progress store.
    virtual void OnStoreWritten(const std::string& key, const std::variant<int, std::string>& value);

    // A call the game made to an outside SDK's stand-in: an event name and a small record (an object).
    // Nothing goes over a network, and records never carry secrets such as an app token.
    virtual void OnAnalyticsEvent(std::string_view event, const nlohmann::json& record);

protected:
    EngineEvents() = default;
    EngineEvents(const EngineEvents&) = default;
    EngineEvents& operator=(const EngineEvents&) = default;
};

} // namespace platform
