// HapticType: the kinds of haptic pulse the game asks for.
//
// The audio module plays them (audio/Haptics.h); the type sits here so the engine's events can name a
// pulse to whoever feels it.
#pragma once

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

} // namespace platform
