/*
 * Gives each event a default body that ignores it, so a listener class overrides just what it
 * handles.
 */
#include "platform/core/EngineEvents.h"

namespace platform {

// False means not kept, so a listener without its own OnLog leaves the combined answer to the
// others.
bool EngineEvents::OnLog(LogLevel, std::string_view) {
    return false;
}
void EngineEvents::OnSceneLoading(const std::string&) {}
void EngineEvents::OnSceneLoaded(Scene&) {}
void EngineEvents::OnSoundPlayed(const Component&, std::string_view) {}
void EngineEvents::OnSoundStopped(const Component&, std::string_view) {}
void EngineEvents::OnHaptic(HapticType) {}
void EngineEvents::OnWebAddressOpened(const std::string&) {}
void EngineEvents::OnWebAddressRefused(std::string_view) {}
void EngineEvents::OnStoreWritten(const std::string&, const std::variant<int, std::string>&) {}
void EngineEvents::OnAnalyticsEvent(std::string_view, const nlohmann::json&) {}

} // namespace platform
