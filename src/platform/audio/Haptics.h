// Haptics: the device's haptic pulses, behind one global switch.
//
// The game asks for a pulse by type; when haptics are on, the request goes to the one observer (the
// device's vibration backend, or the app's trace). There is no fallback to a plain vibration and no
// game-controller rumble. The switch belongs to the engine: a new engine starts with haptics on.
#pragma once

#include "platform/core/EngineContext.h"

#include <functional>
#include <string_view>

namespace platform {

enum class HapticType {
    Selection = 0,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};

// "Selection", "Success", ... as the type is spelled; "Unknown" for a value outside the enumeration.
std::string_view HapticTypeName(HapticType type);

class Haptics : public EngineModule {
public:
    using Observer = std::function<void(HapticType)>;

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // One pulse of `type`. Nothing happens while haptics are off, and None is no pulse.
    static void Request(HapticType type);
    // The one receiver of the pulses; an empty function for none.
    static void SetObserver(Observer observer);

private:
    static Haptics& Main();

    bool enabled_ = true;
    Observer observer_;
};

} // namespace platform
