// Easing curves that shape the tweens: the classic Penner set plus the game's own spring and punch,
// evaluated by enum and looked up by the names the scene data uses.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Punch
};

class Easing {
public:
    // Progress of the curve at t (t is clamped to 0..1). 0 maps to 0 and 1 to 1 for every curve but Punch,
    // which starts and ends at 0.
    static float Evaluate(Ease ease, float t);

    // Designer names as the scene data spells them ("linear", "spring", "punch", "easeInQuad", ...).
    // Unknown name -> std::nullopt.
    static std::optional<Ease> FromName(std::string_view name);

    // The designer name of a curve; empty for a value outside the enum.
    static std::string_view Name(Ease ease);
};

} // namespace platform
