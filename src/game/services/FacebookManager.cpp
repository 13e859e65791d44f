#include "game/services/FacebookManager.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/FacebookSdk.h"

void FacebookManager::Start() {
    FacebookInit();
}

void FacebookManager::FacebookInit() {
    if (platform::FacebookSdk::IsInitialized()) {
        platform::Log::Info("App Activated");
        platform::FacebookSdk::ActivateApp();
        return;
    }
    platform::Log::Info("Init Called");
    // The SDK keeps the hide-game callback for the run, longer than this scene's manager may live.
    const platform::Handle<FacebookManager> self(this);
    platform::FacebookSdk::Init(
        [self] {
            if (FacebookManager* manager = self.Get()) {
                manager->InitCallback();
            }
        },
        [self](bool isShown) {
            if (FacebookManager* manager = self.Get()) {
                manager->isGameShown(isShown);
            }
        });
}

void FacebookManager::InitCallback() {
    if (platform::FacebookSdk::IsInitialized()) {
        platform::FacebookSdk::ActivateApp();
        platform::Log::Info("Init Called Successfully");
    } else {
        platform::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FacebookManager::isGameShown(bool isShown) {
    platform::Time::Main().SetTimeScale(isShown ? 1.0f : 0.0f);
}

void FacebookManager::Describe(platform::TypeBuilder<FacebookManager>& type) {
    DescribeSingleton(type);
    type.Method("FacebookInit", &FacebookManager::FacebookInit)
        .Method("InitCallback", &FacebookManager::InitCallback)
        .Method("isGameShown", &FacebookManager::isGameShown);
}
