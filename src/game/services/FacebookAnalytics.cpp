/*
 * Awake decides which bridge survives, and the rest depends on that: it fills the shared handle,
 * and Start compares itself with the handle before it sets up attribution. Facebook calls go
 * straight on to FacebookStartUp and level events to PublisherAnalytics, so the token and the
 * handle are the only state kept here.
 */
#include "game/services/FacebookAnalytics.h"

#include "game/services/FacebookStartUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Adjust.h"
#include "platform/services/AdjustConfig.h"
#include "platform/services/LevelEventFields.h"
#include "platform/services/PublisherAnalytics.h"

void FacebookAnalytics::Awake() {
    // Returning here keeps a duplicate from overwriting the handle or sending a second game start.
    // Start makes its own check because it may still be called on an object that is being
    // destroyed.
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
    // The configuration is filled in completely, and the Adjust component attached to its object,
    // before StartSdk is called with it.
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
    FacebookStartUp::Start(*this);
}

void FacebookAnalytics::InitCallback() {
    FacebookStartUp::OnInitComplete();
}

void FacebookAnalytics::isGameShown(bool isShown) {
    FacebookStartUp::OnGameShown(isShown);
}

void FacebookAnalytics::Describe(platform::TypeBuilder<FacebookAnalytics>& type) {
    // Only methods with at most one argument are listed.
    type.Field<&FacebookAnalytics::AdjustToken>("AdjustToken")
        .Method<&FacebookAnalytics::FacebookInit>("FacebookInit")
        .Method<&FacebookAnalytics::InitCallback>("InitCallback")
        .Method<&FacebookAnalytics::isGameShown>("isGameShown");
}
