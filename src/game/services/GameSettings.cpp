#include "game/services/GameSettings.h"

#include "game/core/GameKeys.h"
#include "platform/core/Random.h"
#include "platform/data/KeyValueStore.h"
#include "platform/services/Application.h"

#include <stdexcept>

namespace TARSEL {
namespace {

// Google Mobile Ads' published sample ad units for Android; they always serve test ads.
constexpr const char* kTestInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";
constexpr const char* kTestBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
// An ironSource application key kept for test builds.
constexpr const char* kTestIronSourceAppKey = "85460dcd";

const char* StoredBool(bool value) {
    return value ? "True" : "False";
}

} // namespace

void GameSettings::SoundStatus(bool value) {
    soundStatus = value;
    GameKeys::kSound.Write(platform::KeyValueStore::Main(), StoredBool(value));
}

void GameSettings::VibrateStatue(bool value) {
    vibrateStatus = value;
    GameKeys::kVibrate.Write(platform::KeyValueStore::Main(), StoredBool(value));
}

std::string GameSettings::ShareImageName() const {
    return platform::Application::ProductName() + ".png";
}

std::string GameSettings::GoogleMobileAdsInterstitialAdUnitId() const {
    return useTestAds ? kTestInterstitialAdUnitId : googleMobileAdsInterstitialAndroid;
}

std::string GameSettings::GoogleMobileAdsRewardedAdUnitId() const {
    return useTestAds ? kTestRewardedAdUnitId : googleMobileAdsRewardedAndroid;
}

std::string GameSettings::GoogleMobileAdsBannerAdUnitId() const {
    return useTestAds ? kTestBannerAdUnitId : googleMobileAdsBannerAndroid;
}

std::string GameSettings::IronSourceAppKey() const {
    return useTestAds ? kTestIronSourceAppKey : ironSourceAppKeyAndroid;
}

Notification GameSettings::GetRandomNotification() const {
    if (notifications.empty()) {
        throw std::out_of_range("GameSettings has no notifications to choose from");
    }
    const int index = platform::Random::Range(0, static_cast<int>(notifications.size()));
    return notifications[static_cast<std::size_t>(index)];
}

void GameSettings::Describe(platform::TypeBuilder<GameSettings>& type) {
    type.Field("soundStatus", &GameSettings::soundStatus)
        .Field("vibrateStatus", &GameSettings::vibrateStatus)
        .Field("url_Android_PrivacyPolicy", &GameSettings::url_Android_PrivacyPolicy)
        .Field("url_iOS_PrivacyPolicy", &GameSettings::url_iOS_PrivacyPolicy)
        .Field("url_Android", &GameSettings::url_Android)
        .Field("url_iOS", &GameSettings::url_iOS)
        .Field("url_Android_MoreGames", &GameSettings::url_Android_MoreGames)
        .Field("url_iOS_MoreGames", &GameSettings::url_iOS_MoreGames)
        .Field("shareImage", &GameSettings::shareImage)
        .Field("shareMessage", &GameSettings::shareMessage)
        .Field("bundleIdentifier", &GameSettings::bundleIdentifier)
        .Field("productName", &GameSettings::productName)
        .Field("canShowAds", &GameSettings::canShowAds)
        .Field("adType", &GameSettings::adType)
        .Field("useTestAds", &GameSettings::useTestAds)
        .Field("googleMobileAdsInterstitialAndroid", &GameSettings::googleMobileAdsInterstitialAndroid)
        .Field("googleMobileAdsRewardedAndroid", &GameSettings::googleMobileAdsRewardedAndroid)
        .Field("googleMobileAdsBannerAndroid", &GameSettings::googleMobileAdsBannerAndroid)
        .Field("googleMobileAdsInterstitialiOS", &GameSettings::googleMobileAdsInterstitialiOS)
        .Field("googleMobileAdsRewardediOS", &GameSettings::googleMobileAdsRewardediOS)
        .Field("googleMobileAdsBanneriOS", &GameSettings::googleMobileAdsBanneriOS)
        .Field("appLovinSdkKey", &GameSettings::appLovinSdkKey)
        .Field("ironSourceAppKeyAndroid", &GameSettings::ironSourceAppKeyAndroid)
        .Field("ironSourceAppKeyiOS", &GameSettings::ironSourceAppKeyiOS)
        .Field("ironSourceAndroidGoogleAppKey", &GameSettings::ironSourceAndroidGoogleAppKey)
        .Field("appLovinMaxSdkKey", &GameSettings::appLovinMaxSdkKey)
        .Field("appLovinMaxInterstitialAndroid", &GameSettings::appLovinMaxInterstitialAndroid)
        .Field("appLovinMaxRewardedAndroid", &GameSettings::appLovinMaxRewardedAndroid)
        .Field("appLovinMaxBannerAndroid", &GameSettings::appLovinMaxBannerAndroid)
        .Field("appLovinMaxInterstitialiOS", &GameSettings::appLovinMaxInterstitialiOS)
        .Field("appLovinMaxRewardediOS", &GameSettings::appLovinMaxRewardediOS)
        .Field("appLovinMaxBanneriOS", &GameSettings::appLovinMaxBanneriOS)
        .Field("products", &GameSettings::products)
        .Field("notifications", &GameSettings::notifications)
        .Field("notificationFireTimes", &GameSettings::notificationFireTimes);
}

} // namespace TARSEL
