/*
 * Forwards haptic requests to the current engine's listeners while its switch is on; a request
 * made while it is off is dropped, not queued for later.
 */
#include "platform/audio/Haptics.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"

namespace platform {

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
    if (!Main().enabled_ || type == HapticType::None) {
        return;
    }
    EngineContext::CurrentEvents().OnHaptic(type);
}

} // namespace platform
