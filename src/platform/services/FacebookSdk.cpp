#include "platform/services/FacebookSdk.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace platform {

FacebookSdk& FacebookSdk::Main() {
    static FacebookSdk sdk;
    return sdk;
}

bool FacebookSdk::IsInitialized() {
    return Main().initialized_;
}

void FacebookSdk::Init(const InitDelegate& onInitComplete, HideDelegate onHideUnity) {
    FacebookSdk& sdk = Main();
    sdk.onHideUnity_ = std::move(onHideUnity);
    // A failed attempt leaves an earlier success standing, as the SDK keeps its session.
    sdk.initialized_ = sdk.initialized_ || !sdk.initFails_;
    EngineContext::CurrentEvents().OnAnalyticsEvent("fb_init", {{"succeeded", !sdk.initFails_}});
    if (onInitComplete) {
        onInitComplete();
    }
}

void FacebookSdk::ActivateApp() {
    EngineContext::CurrentEvents().OnAnalyticsEvent("fb_activate", {{"initialized", Main().initialized_}});
}

void FacebookSdk::ReportGameShown(bool isGameShown) {
    // A copy: the callback may initialise again and replace the one kept.
    const HideDelegate onHideUnity = Main().onHideUnity_;
    if (onHideUnity) {
        onHideUnity(isGameShown);
    }
}

void FacebookSdk::SetInitFails(bool fails) {
    Main().initFails_ = fails;
}

void FacebookSdk::Reset() {
    Main() = FacebookSdk();
}

} // namespace platform
