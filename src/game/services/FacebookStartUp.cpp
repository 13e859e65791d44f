/*
 * ActivateApp is reached by two paths: straight from Start when the SDK is up, or from
 * OnInitComplete once initialisation ends. No state is kept here; the SDK's own answer to
 * IsInitialized picks the path.
 */
#include "game/services/FacebookStartUp.h"

#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/FacebookSdk.h"

void FacebookStartUp::Start(platform::Component& owner) {
    if (platform::FacebookSdk::IsInitialized()) {
        platform::Log::Info("App Activated");
        platform::FacebookSdk::ActivateApp();
        return;
    }
    platform::Log::Info("Init Called");
    // The callbacks capture this handle by value instead of a reference to the owner, so a
    // callback that arrives after the owner is gone finds the handle empty and does nothing.
    const platform::Handle<platform::Component> self(owner);
    platform::FacebookSdk::Init(
        [self] {
            if (self) {
                OnInitComplete();
            }
        },
        [self](bool isShown) {
            if (self) {
                OnGameShown(isShown);
            }
        });
}

void FacebookStartUp::OnInitComplete() {
    // A finished initialisation may still have failed, so the SDK is asked again before the app is
    // activated.
    if (platform::FacebookSdk::IsInitialized()) {
        platform::FacebookSdk::ActivateApp();
        platform::Log::Info("Init Called Successfully");
    } else {
        // Not retried: the game plays on without Facebook.
        platform::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FacebookStartUp::OnGameShown(bool isShown) {
    // The earlier scale is not remembered: showing the game sets 1 whatever ran before.
    platform::Time::Main().SetTimeScale(isShown ? 1.0f : 0.0f);
}
