/*
 * Reports the SDK start as one analytics event and keeps the component's root object across scene
 * reloads.
 */
#include "platform/services/Adjust.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace platform {

void Adjust::StartSdk(const AdjustConfig& config) {
    // An unset log level is sent as JSON null, so the key is present in every event and listeners
    // can tell "not set" from a chosen level.
    const std::optional<AdjustLogLevel> level = config.LogLevel();
    EngineContext::CurrentEvents().OnAnalyticsEvent(
        "attribution_start",
        {{"environment", AdjustEnvironmentName(config.Environment())},
         {"allowSuppressLogLevel", config.AllowSuppressLogLevel()},
         {"logLevel", level ? nlohmann::json(AdjustLogLevelName(*level)) : nlohmann::json()},
         {"sendInBackground", config.SendInBackground()},
         {"tokenGiven", config.HasAppToken()},
         {"tokenLength", config.AppTokenLength()}});
}

void Adjust::Awake() {
    // Only a root object can outlive a reload; one placed under another stays with its parent.
    if (GetTransform().Parent() == nullptr) {
        GetGameObject().KeepAcrossReload();
    }
}

} // namespace platform
