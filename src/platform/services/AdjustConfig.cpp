/*
 * Gives the configuration's enum values their text names and stores the constructor's settings.
 */
#include "platform/services/AdjustConfig.h"

#include <array>
#include <utility>

namespace platform {

std::string_view AdjustEnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "production" : "sandbox";
}

std::string_view AdjustLogLevelName(AdjustLogLevel level) {
    // The order must match AdjustLogLevel, whose value is the index: Warn is 3 and gives "warn". A
    // number cast from beyond the list gives "unknown".
    static constexpr std::array<std::string_view, 7> kNames = {"verbose", "debug",  "info",    "warn",
                                                               "error",   "assert", "suppress"};
    const auto index = static_cast<std::size_t>(level);
    return index < kNames.size() ? kNames[index] : "unknown";
}

AdjustConfig::AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel)
    : appToken_(std::move(appToken)), environment_(environment),
      allowSuppressLogLevel_(allowSuppressLogLevel) {}

} // namespace platform
