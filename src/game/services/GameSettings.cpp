/*
 * Holds the parts of the settings asset that do more than hand back a field: the two switch
 * setters, the choice between test and live ad identifiers, the random notification and the table
 * of fields. The setters change the object in memory and mirror the value to the key-value store.
 * The ad getters look at useTestAds on each call, so a change of that flag shows at the next
 * request.
 */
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

// Both setters use this, so the two stored keys share one spelling.
const char* StoredBool(bool value) {
    return value ? "True" : "False";
}

} // namespace

// True means paused, so a stored "True" stands for silence. The audio output itself is not touched
// here; the caller pauses it, as SettingsManager::ToggleSound does.
void GameSettings::SoundStatus(bool value) {
    soundStatus = value;
    GameKeys::kSound.Write(platform::KeyValueStore::Main(), StoredBool(value));
}

// The sense is the reverse of the sound state: true means haptics are on. Switching the haptics is
// again left to the caller.
void GameSettings::VibrateStatue(bool value) {
    vibrateStatus = value;
    GameKeys::kVibrate.Write(platform::KeyValueStore::Main(), StoredBool(value));
}

// The name is joined as it stands, spaces included: "My Game" gives "My Game.png".
std::string GameSettings::ShareImageName() const {
    return platform::Application::ProductName() + ".png";
}

// One branch is a character constant and the other a string field, so the result is a new string.
// That is why this getter and the three below return by value, while the AppLovin MAX getters can
// return a reference to their field. A live field left unfilled comes back empty; there is no
// fallback to the test unit.
std::string GameSettings::GoogleMobileAdsInterstitialAdUnitId() const {
    return useTestAds ? kTestInterstitialAdUnitId : googleMobileAdsInterstitialAndroid;
}

std::string GameSettings::GoogleMobileAdsRewardedAdUnitId() const {
    return useTestAds ? kTestRewardedAdUnitId : googleMobileAdsRewardedAndroid;
}

std::string GameSettings::GoogleMobileAdsBannerAdUnitId() const {
    return useTestAds ? kTestBannerAdUnitId : googleMobileAdsBannerAndroid;
}

// Follows the same flag as the ad units, so one setting moves both networks to their test
// identifiers together.
std::string GameSettings::IronSourceAppKey() const {
    return useTestAds ? kTestIronSourceAppKey : ironSourceAppKeyAndroid;
}

Notification GameSettings::GetRandomNotification() const {
    // An empty list offers no valid index, so it is refused before the shared generator is used.
    if (notifications.empty()) {
        throw std::out_of_range("GameSettings has no notifications to choose from");
    }
    // The size serves as an exclusive upper bound: with 3 notifications the index is 0, 1 or 2.
    // The element access below does no range check, so it relies on this.
    const int index = platform::Random::Range(0, static_cast<int>(notifications.size()));
    // The caller receives a copy, which later changes to the list do not affect.
    return notifications[static_cast<std::size_t>(index)];
}

// The strings are the names by which asset data refers to the fields, so renaming a C++ member
// should leave its string alone. A new field needs its own entry here to be settable from the
// asset.
void GameSettings::Describe(platform::TypeBuilder<GameSettings>& type) {
    type.Field<&GameSettings::soundStatus>("soundStatus")
        .Field<&GameSettings::vibrateStatus>("vibrateStatus")
        .Field<&GameSettings::url_Android_PrivacyPolicy>("url_Android_PrivacyPolicy")
        .Field<&GameSettings::url_iOS_PrivacyPolicy>("url_iOS_PrivacyPolicy")
        .Field<&GameSettings::url_Android>("url_Android")
        .Field<&GameSettings::url_iOS>("url_iOS")
        .Field<&GameSettings::url_Android_MoreGames>("url_Android_MoreGames")
        .Field<&GameSettings::url_iOS_MoreGames>("url_iOS_MoreGames")
        .Field<&GameSettings::shareImage>("shareImage")
        .Field<&GameSettings::shareMessage>("shareMessage")
        .Field<&GameSettings::bundleIdentifier>("bundleIdentifier")
        .Field<&GameSettings::productName>("productName")
        .Field<&GameSettings::canShowAds>("canShowAds")
        .Field<&GameSettings::adType>("adType")
        .Field<&GameSettings::useTestAds>("useTestAds")
        .Field<&GameSettings::googleMobileAdsInterstitialAndroid>("googleMobileAdsInterstitialAndroid")
        .Field<&GameSettings::googleMobileAdsRewardedAndroid>("googleMobileAdsRewardedAndroid")
        .Field<&GameSettings::googleMobileAdsBannerAndroid>("googleMobileAdsBannerAndroid")
        .Field<&GameSettings::googleMobileAdsInterstitialiOS>("googleMobileAdsInterstitialiOS")
        .Field<&GameSettings::googleMobileAdsRewardediOS>("googleMobileAdsRewardediOS")
        .Field<&GameSettings::googleMobileAdsBanneriOS>("googleMobileAdsBanneriOS")
        .Field<&GameSettings::appLovinSdkKey>("appLovinSdkKey")
        .Field<&GameSettings::ironSourceAppKeyAndroid>("ironSourceAppKeyAndroid")
        .Field<&GameSettings::ironSourceAppKeyiOS>("ironSourceAppKeyiOS")
        .Field<&GameSettings::ironSourceAndroidGoogleAppKey>("ironSourceAndroidGoogleAppKey")
        .Field<&GameSettings::appLovinMaxSdkKey>("appLovinMaxSdkKey")
        .Field<&GameSettings::appLovinMaxInterstitialAndroid>("appLovinMaxInterstitialAndroid")
        .Field<&GameSettings::appLovinMaxRewardedAndroid>("appLovinMaxRewardedAndroid")
        .Field<&GameSettings::appLovinMaxBannerAndroid>("appLovinMaxBannerAndroid")
        .Field<&GameSettings::appLovinMaxInterstitialiOS>("appLovinMaxInterstitialiOS")
        .Field<&GameSettings::appLovinMaxRewardediOS>("appLovinMaxRewardediOS")
        .Field<&GameSettings::appLovinMaxBanneriOS>("appLovinMaxBanneriOS")
        .Field<&GameSettings::products>("products")
        .Field<&GameSettings::notifications>("notifications")
        .Field<&GameSettings::notificationFireTimes>("notificationFireTimes");
}

} // namespace TARSEL
