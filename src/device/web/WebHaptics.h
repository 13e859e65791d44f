// WebHaptics: the engine's haptics as the phone's vibration (navigator.vibrate).
//
// Browsers vibrate only for a page the player is touching, so what the engine asks for is kept until
// Flush, which the game calls inside the touch handler of the gesture that caused it.
#pragma once

#include "platform/core/EngineEvents.h"

namespace device::web {

class WebHaptics final : public platform::EngineEvents {
public:
    void OnHaptic(platform::HapticType type) override;
    // Vibrates for what was asked since the last call (the strongest of it), if anything.
    void Flush();
    // How long the vibration for `type` lasts, in milliseconds; 0 for none.
    static int Milliseconds(platform::HapticType type);

private:
    int pending_ = 0;
};

} // namespace device::web
