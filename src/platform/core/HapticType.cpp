/*
 * Looks up a pulse type's name in a table that must keep the enumeration's order.
 */
#include "platform/core/HapticType.h"

#include <array>
#include <cstddef>

namespace platform {

std::string_view HapticTypeName(HapticType type) {
    static constexpr std::array<std::string_view, 10> kNames = {
        "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    // A negative value wraps to a huge index, so the one bounds check covers it too.
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

} // namespace platform
