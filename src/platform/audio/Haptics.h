// Haptics: the device's haptic pulses, behind one global switch.
//
// The game asks for a pulse by type; when haptics are on, the request goes to the engine's listeners
// (EngineEvents::OnHaptic: the device's vibration backend, or the app's trace). There is no fallback to
// a plain vibration and no game-controller rumble. The switch belongs to the engine: a new engine starts
// with haptics on.
#pragma once

#include "platform/core/EngineContext.h"
#include "platform/core/HapticType.h"

namespace platform {

class Haptics : public EngineModule {
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();
    // One pulse of `type`. Nothing happens while haptics are off, and None is no pulse.
    static void Request(HapticType type);

private:
    static Haptics& Main();

    bool enabled_ = true;
};

} // namespace platform
