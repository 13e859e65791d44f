#include "platform/audio/Haptics.h"

#include "platform/core/EngineContext.h"

#include <array>
#include <utility>

namespace platform {

std::string_view HapticTypeName(HapticType type) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

Haptics& Haptics::Main() {
    return EngineContext::Current().Module<Haptics>();
}

void Haptics::SetEnabled(bool enabled) {
    Main().enabled_ = enabled;
}

bool Haptics::Enabled() {
    return Main().enabled_;
}

void Haptics::Request(HapticType type) {
    Haptics& haptics = Main();
    if (!haptics.enabled_ || type == HapticType::None || !haptics.observer_) {
        return;
    }
    haptics.observer_(type);
}

void Haptics::SetObserver(Observer observer) {
    Main().observer_ = std::move(observer);
}

} // namespace platform
