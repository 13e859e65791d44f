/*
 * Keeps one pending duration: each haptic can only raise it, and Flush spends it in a single
 * vibration.
 */
#include "device/web/WebHaptics.h"

#include <algorithm>
#include <emscripten/emscripten.h>

EM_JS(void, hemline_vibrate, (int milliseconds), {
    var navigator = window['navigator'];
    if (navigator['vibrate']) {
        navigator['vibrate'](milliseconds);
    }
});

namespace device::web {
int WebHaptics::Milliseconds(platform::HapticType type) {
    using platform::HapticType;
    // The browser's vibration takes a duration and no strength, so stronger haptics are told apart
    // by lasting longer.
    switch (type) {
    case HapticType::Selection:
    case HapticType::LightImpact:
    case HapticType::SoftImpact:
        return 10;
    case HapticType::Success:
    case HapticType::MediumImpact:
    case HapticType::RigidImpact:
        return 20;
    case HapticType::Warning:
    case HapticType::HeavyImpact:
        return 35;
    case HapticType::Failure:
        return 50;
    case HapticType::None:
        break;
    }
    return 0;
}

void WebHaptics::OnHaptic(platform::HapticType type) {
    // Selection (10) followed by Failure (50) leaves 50, not 60; None gives 0 and changes nothing.
    pending_ = std::max(pending_, Milliseconds(type));
}

void WebHaptics::Flush() {
    if (pending_ > 0) {
        hemline_vibrate(pending_);
        pending_ = 0;
    }
}

} // namespace device::web
