#include "game/services/FacebookAnalytics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/Adjust.h"
#include "platform/services/AdjustConfig.h"
#include "platform/services/FacebookSdk.h"
#include "platform/services/LevelEventFields.h"
#include "platform/services/PublisherAnalytics.h"

void FacebookAnalytics::Awake() {
    if (instance) {
        GetGameObject().Destroy();
        return;
    }
    instance = platform::Handle<FacebookAnalytics>(this);
    GetGameObject().KeepAcrossReload();
    FacebookInit();
    platform::PublisherAnalytics::GameStart();
}

void FacebookAnalytics::Start() {
    // A duplicate is on its way out; attribution starts from the registered bridge alone.
    if (instance.Get() != this) {
        return;
    }
    platform::AdjustConfig config(AdjustToken, platform::AdjustEnvironment::Production, true);
    config.SetLogLevel(platform::AdjustLogLevel::Info);
    config.SetSendInBackground(true);
    platform::GameObject& adjust = GetGameObject().GetScene().CreateObject("Adjust");
    adjust.AddComponent<platform::Adjust>();
    platform::Adjust::StartSdk(config);
}

void FacebookAnalytics::LogLevelStartedEvent(int levelNo, int attemptNo) {
    platform::PublisherAnalytics::LevelStart(levelNo, attemptNo, platform::LevelEventFields{});
}

void FacebookAnalytics::LogLevelCompleteEvent(int levelNo, int attemptNo) {
    platform::PublisherAnalytics::LevelComplete(levelNo, attemptNo, platform::LevelEventFields{}, "");
}

void FacebookAnalytics::LogLevelFailedEvent(int levelNo, int attemptNo) {
    platform::PublisherAnalytics::LevelFail(levelNo, attemptNo, platform::LevelEventFields{});
}

void FacebookAnalytics::FacebookInit() {
    if (platform::FacebookSdk::IsInitialized()) {
        platform::Log::Info("App Activated");
        platform::FacebookSdk::ActivateApp();
        return;
    }
    platform::Log::Info("Init Called");
    // The SDK keeps the hide-game callback for the run: it reaches the bridge only while it lives.
    const platform::Handle<FacebookAnalytics> self(this);
    platform::FacebookSdk::Init(
        [self] {
            if (FacebookAnalytics* bridge = self.Get()) {
                bridge->InitCallback();
            }
        },
        [self](bool isShown) {
            if (FacebookAnalytics* bridge = self.Get()) {
                bridge->isGameShown(isShown);
            }
        });
}

void FacebookAnalytics::InitCallback() {
    if (platform::FacebookSdk::IsInitialized()) {
        platform::FacebookSdk::ActivateApp();
        platform::Log::Info("Init Called Successfully");
    } else {
        // Not retried: the game plays on without Facebook.
        platform::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void FacebookAnalytics::isGameShown(bool isShown) {
    platform::Time::Main().SetTimeScale(isShown ? 1.0f : 0.0f);
}

void FacebookAnalytics::Describe(platform::TypeBuilder<FacebookAnalytics>& type) {
    type.Field("AdjustToken", &FacebookAnalytics::AdjustToken)
        .Method("FacebookInit", &FacebookAnalytics::FacebookInit)
        .Method("InitCallback", &FacebookAnalytics::InitCallback)
        .Method("isGameShown", &FacebookAnalytics::isGameShown);
}
