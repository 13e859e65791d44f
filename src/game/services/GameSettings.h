// GameSettings: the game's settings asset (store and web addresses, sharing, advertising, products and
// notification texts), shipped as a loadable resource and reached through GameSettings::Instance().
//
// The build is an Android one: the getters read the Android fields; the iOS fields are carried so that
// the asset can be authored for both.
#pragma once

#include "game/core/SingletonScriptable.h"
#include "game/services/AdType.h"
#include "game/services/Notification.h"
#include "game/services/Product.h"
#include "platform/data/TypeBuilder.h"

#include <string>
#include <vector>

namespace TARSEL {

class GameSettings : public SingletonScriptable<GameSettings> {
public:
    static constexpr const char* kPlaceholderUrl = "https://example.com/hemline";

    GameSettings() = default;

    std::string url_Android_PrivacyPolicy = kPlaceholderUrl;
    std::string url_iOS_PrivacyPolicy = kPlaceholderUrl;
    std::string url_Android = kPlaceholderUrl;
    std::string url_iOS = kPlaceholderUrl;
    std::string url_Android_MoreGames = kPlaceholderUrl;
    std::string url_iOS_MoreGames = kPlaceholderUrl;
    // The name of the sharing picture among the resources; empty for none. There is no sprite type yet.
    std::string shareImage;
    std::string shareMessage = "Hey, Check this game out.";
    std::string bundleIdentifier;
    std::string productName;
    bool canShowAds = false;
    AdType adType = AdType::IronSourceMediation;
    bool useTestAds = false;
    std::string googleMobileAdsInterstitialAndroid;
    std::string googleMobileAdsRewardedAndroid;
    std::string googleMobileAdsBannerAndroid;
    std::string googleMobileAdsInterstitialiOS;
    std::string googleMobileAdsRewardediOS;
    std::string googleMobileAdsBanneriOS;
    std::string appLovinSdkKey;
    std::string ironSourceAppKeyAndroid;
    std::string ironSourceAppKeyiOS;
    std::string ironSourceAndroidGoogleAppKey;
    std::string appLovinMaxSdkKey;
    std::string appLovinMaxInterstitialAndroid;
    std::string appLovinMaxRewardedAndroid;
    std::string appLovinMaxBannerAndroid;
    std::string appLovinMaxInterstitialiOS;
    std::string appLovinMaxRewardediOS;
    std::string appLovinMaxBanneriOS;
    std::vector<InAppPurchase::Product> products;
    std::vector<Notification> notifications;
    std::vector<double> notificationFireTimes;

    // The settings menu's sound state (true while the audio output is paused). Writing also stores
    // "True" or "False" under "Sound"; the stored key is never read back.
    bool SoundStatus() const { return soundStatus; }
    void SoundStatus(bool value);
    // The settings menu's vibration state (true while haptics are on); writing stores it under "Vibrate".
    bool VibrateStatue() const { return vibrateStatus; }
    void VibrateStatue(bool value);

    const std::string& PrivacyPolicy() const { return url_Android_PrivacyPolicy; }
    const std::string& AppUrl() const { return url_Android; }
    const std::string& MoreGames() const { return url_Android_MoreGames; }
    // "<product name>.png", with the product name the platform reports (not the productName field).
    std::string ShareImageName() const;

    // With useTestAds, the ad networks' published sample identifiers; otherwise the Android fields.
    std::string GoogleMobileAdsInterstitialAdUnitId() const;
    std::string GoogleMobileAdsRewardedAdUnitId() const;
    std::string GoogleMobileAdsBannerAdUnitId() const;
    std::string IronSourceAppKey() const;

    // AppLovin MAX has no test switch.
    const std::string& AppLovinMaxInterstitialAdUnitId() const { return appLovinMaxInterstitialAndroid; }
    const std::string& AppLovinMaxRewardedAdUnitId() const { return appLovinMaxRewardedAndroid; }
    const std::string& AppLovinMaxBannerAdUnitId() const { return appLovinMaxBannerAndroid; }

    // One of the notifications, drawn uniformly with the game's shared generator. Needs at least one:
    // throws std::out_of_range when there are none.
    Notification GetRandomNotification() const;

    static void Describe(platform::TypeBuilder<GameSettings>& type);

private:
    bool soundStatus = false;
    bool vibrateStatus = false;
};

} // namespace TARSEL
