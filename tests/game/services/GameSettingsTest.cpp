/*
 * Checks the game's settings asset: the values it is created with, how it is read from a resource
 * file, and what its getters answer. The fixture points the resource root at a temporary folder
 * and resets the shared settings around each test, so a test sees only the files it wrote itself.
 * Most checks run over tables of cases holding member pointers, and one list of text fields serves
 * both the default and the reading tests. The last tests cover the fire time, product and type
 * registration, and need neither the fixture nor an engine.
 */
#include "game/services/GameSettings.h"
#include "game/core/GameKeys.h"
#include "game/services/FireTime.h"
#include "game/services/InAppPurchase.h"
#include "game/services/Product.h"
#include "game/services/RegisterSettingsTypes.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "platform/services/Application.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

using platform::Resources;
using TARSEL::AdType;
using TARSEL::FireTime;
using TARSEL::GameSettings;
using TARSEL::Notification;
using TARSEL::InAppPurchase::Product;
using TARSEL::InAppPurchase::ProductType;
using TARSEL::InAppPurchase::Stores;
using TARSEL::InAppPurchase::StoreSpecificId;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;

// The starting value of every field whose name begins with url_. A created asset's three address
// getters must return it too.
constexpr const char* kPlaceholder = "https://example.com/hemline";

using TextField = std::string GameSettings::*;

// Every text field, by its name in a resource file.
const std::vector<std::pair<const char*, TextField>>& TextFields() {
    // Pairs each name in the file with its member, so a new text field added here is covered by
    // the default and the reading tests together. The 27 entries and the 8 fields of other types
    // make up the 35 that the registration test counts.
    static const std::vector<std::pair<const char*, TextField>> fields = {
        {"url_Android_PrivacyPolicy", &GameSettings::url_Android_PrivacyPolicy},
        {"url_iOS_PrivacyPolicy", &GameSettings::url_iOS_PrivacyPolicy},
        {"url_Android", &GameSettings::url_Android},
        {"url_iOS", &GameSettings::url_iOS},
        {"url_Android_MoreGames", &GameSettings::url_Android_MoreGames},
        {"url_iOS_MoreGames", &GameSettings::url_iOS_MoreGames},
        {"shareImage", &GameSettings::shareImage},
        {"shareMessage", &GameSettings::shareMessage},
        {"bundleIdentifier", &GameSettings::bundleIdentifier},
        {"productName", &GameSettings::productName},
        {"googleMobileAdsInterstitialAndroid", &GameSettings::googleMobileAdsInterstitialAndroid},
        {"googleMobileAdsRewardedAndroid", &GameSettings::googleMobileAdsRewardedAndroid},
        {"googleMobileAdsBannerAndroid", &GameSettings::googleMobileAdsBannerAndroid},
        {"googleMobileAdsInterstitialiOS", &GameSettings::googleMobileAdsInterstitialiOS},
        {"googleMobileAdsRewardediOS", &GameSettings::googleMobileAdsRewardediOS},
        {"googleMobileAdsBanneriOS", &GameSettings::googleMobileAdsBanneriOS},
        {"appLovinSdkKey", &GameSettings::appLovinSdkKey},
        {"ironSourceAppKeyAndroid", &GameSettings::ironSourceAppKeyAndroid},
        {"ironSourceAppKeyiOS", &GameSettings::ironSourceAppKeyiOS},
        {"ironSourceAndroidGoogleAppKey", &GameSettings::ironSourceAndroidGoogleAppKey},
        {"appLovinMaxSdkKey", &GameSettings::appLovinMaxSdkKey},
        {"appLovinMaxInterstitialAndroid", &GameSettings::appLovinMaxInterstitialAndroid},
        {"appLovinMaxRewardedAndroid", &GameSettings::appLovinMaxRewardedAndroid},
        {"appLovinMaxBannerAndroid", &GameSettings::appLovinMaxBannerAndroid},
        {"appLovinMaxInterstitialiOS", &GameSettings::appLovinMaxInterstitialiOS},
        {"appLovinMaxRewardediOS", &GameSettings::appLovinMaxRewardediOS},
        {"appLovinMaxBanneriOS", &GameSettings::appLovinMaxBanneriOS},
    };
    return fields;
}

// Derives the default from the field's name: "url_iOS" gives the placeholder, "shareMessage" gives
// the greeting, and "productName" gives an empty text.
std::string DefaultText(const std::string& field) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; a
    // url_ later in the name does not count.
    if (field.rfind("url_", 0) == 0) {
        return kPlaceholder;
    }
    return field == "shareMessage" ? "Hey, Check this game out." : "";
}

// A created asset has vibration off (`VibrateStatue` false); the shipped one is authored with it on.
void ExpectDefaults(const GameSettings& settings, bool vibrateStatus = false) {
    // The member pointer reads the field from the given settings, and the name in the message
    // tells which of the many fields went wrong.
    for (const auto& [name, member] : TextFields()) {
        EXPECT_EQ(settings.*member, DefaultText(name)) << name;
    }
    EXPECT_FALSE(settings.SoundStatus());
    EXPECT_EQ(settings.VibrateStatue(), vibrateStatus);
    EXPECT_FALSE(settings.canShowAds);
    EXPECT_EQ(settings.adType, AdType::IronSourceMediation);
    EXPECT_FALSE(settings.useTestAds);
    EXPECT_TRUE(settings.products.empty());
    EXPECT_TRUE(settings.notifications.empty());
    EXPECT_TRUE(settings.notificationFireTimes.empty());
}

// Gives each test an engine, whose store the state setters write to, and an empty resource folder.
// The resource root and the product name are global, so both are remembered and put back.
class GameSettingsTest : public ::testing::Test {
protected:
    // The files name their type as text, which can be resolved only once the types are registered.
    // Once for the suite is enough, as the registry is not tied to one test.
    static void SetUpTestSuite() { TARSEL::RegisterSettingsTypes(); }
    void SetUp() override {
        // The root moves to the temporary folder before the reset, so settings asked for
        // afterwards are looked up there and not among the real resources.
        Resources::SetRoot(folder.Path());
        GameSettings::ResetForTests();
    }
    void TearDown() override {
        // The shared settings are reset here as well, so none made from this test's folder
        // outlives it.
        GameSettings::ResetForTests();
        Resources::SetRoot(previousRoot);
        platform::Application::SetProductName(previousProductName);
    }

    // Loads the one asset of a file holding `fields`.
    std::shared_ptr<GameSettings> LoadFields(const nlohmann::json& fields) {
        // The fixed file name means that a second call in one test replaces the first asset
        // instead of adding another.
        folder.Write("GameSettings.json",
                     nlohmann::json{{"type", "TARSEL.GameSettings"}, {"fields", fields}}.dump());
        const auto loaded = Resources::LoadAll<GameSettings>();
        // Throws because the fatal assertions of GoogleTest cannot be used in a function that
        // returns a value. The test then fails here instead of reading a missing element.
        if (loaded.size() != 1) {
            throw std::runtime_error("expected one settings asset");
        }
        return loaded[0];
    }

    platform::Engine engine;
    // These initialisers run when the fixture is constructed, before SetUp changes the root, so
    // they hold the values from before the test.
    std::string previousRoot = Resources::Root();
    std::string previousProductName = platform::Application::ProductName();
    // Declared last and so destroyed first, but only after TearDown has pointed the root
    // elsewhere.
    TempFolder folder;
};

TEST_F(GameSettingsTest, ACreatedAssetHasTheDefaults) {
    // The folder is empty, so there is no asset to load and the instance has to be created with
    // its defaults.
    const auto created = GameSettings::Instance();
    ASSERT_NE(created, nullptr);
    ExpectDefaults(*created);
    EXPECT_EQ(created->PrivacyPolicy(), kPlaceholder);
    EXPECT_EQ(created->AppUrl(), kPlaceholder);
    EXPECT_EQ(created->MoreGames(), kPlaceholder);
}

TEST_F(GameSettingsTest, TheShippedAssetLoadsWithTheDefaultsButVibrationOn) {
    // This file is tests/game/services/GameSettingsTest.cpp; the shipped resources are assets/resources.
    const fs::path shipped = fs::path(__FILE__).parent_path() / "../../../assets/resources";
    // Checked before loading, so that a wrong path is reported as such and not as a missing asset.
    ASSERT_TRUE(fs::is_directory(shipped)) << shipped;
    // Replaces the temporary root set by the fixture; TearDown still restores the one from before
    // the test.
    Resources::SetRoot(shipped.string());
    const auto loaded = Resources::LoadAll<GameSettings>();
    ASSERT_EQ(loaded.size(), 1u);
    // Vibration on, as the game's own switch starts on a fresh install.
    ExpectDefaults(*loaded[0], true);
}

TEST_F(GameSettingsTest, EveryFieldIsReadUnderItsOwnName) {
    // The values differ from the defaults wherever a field is meant to be read, so a field that is
    // skipped shows up. One store is given by name and the other by number, as both forms are
    // accepted, and the second product leaves out fields to show their defaults.
    nlohmann::json fields = {
        {"soundStatus", true},
        {"vibrateStatus", true},
        {"canShowAds", true},
        {"adType", "GoogleAdMob"},
        {"useTestAds", true},
        {"products",
         {{{"productName", "Gold thread"},
           {"productType", "Subscription"},
           {"price", "0.99"},
           {"description", "A spool"},
           {"storeSpecificIds",
            {{{"store", "GooglePlay"}, {"id", "g.gold"}}, {{"store", 1}, {"id", "a.gold"}}}}},
          {{"productName", "Needle"}, {"isEditingAdvanced", false}}}},
        {"notifications", {{{"title", "Come back"}, {"message", "Customers are waiting"}}}},
        {"notificationFireTimes", {1.5, 24}},
    };
    // Each text holds its own field's name, so two members registered under each other's names
    // would be caught; one shared value would hide that.
    for (const auto& [name, member] : TextFields()) {
        fields[name] = std::string("set ") + name;
    }
    const auto settings = LoadFields(fields);

    for (const auto& [name, member] : TextFields()) {
        EXPECT_EQ((*settings).*member, std::string("set ") + name);
    }
    EXPECT_TRUE(settings->SoundStatus());
    EXPECT_TRUE(settings->VibrateStatue());
    EXPECT_TRUE(settings->canShowAds);
    EXPECT_EQ(settings->adType, AdType::GoogleAdMob);
    EXPECT_TRUE(settings->useTestAds);

    ASSERT_EQ(settings->products.size(), 2u);
    const Product& gold = settings->products[0];
    EXPECT_EQ(gold.productName, "Gold thread");
    EXPECT_EQ(gold.productType, ProductType::Subscription);
    EXPECT_EQ(gold.price, "0.99");
    EXPECT_EQ(gold.description, "A spool");
    // The file does not give this field for the first product, so true is its default. The second
    // product sets it to false.
    EXPECT_TRUE(gold.isEditingAdvanced);
    ASSERT_EQ(gold.storeSpecificIds.size(), 2u);
    EXPECT_EQ(gold.storeSpecificIds[0].store, Stores::GooglePlay);
    EXPECT_EQ(gold.storeSpecificIds[0].id, "g.gold");
    // Written in the file as the number 1, which stands for the second store of the enumeration.
    EXPECT_EQ(gold.storeSpecificIds[1].store, Stores::AppleAppStore);
    EXPECT_EQ(gold.storeSpecificIds[1].id, "a.gold");
    const Product& needle = settings->products[1];
    // The type was left out for this product, so it keeps the first value, Consumable.
    EXPECT_EQ(needle.productType, ProductType::Consumable);
    EXPECT_FALSE(needle.isEditingAdvanced);

    ASSERT_EQ(settings->notifications.size(), 1u);
    EXPECT_EQ(settings->notifications[0].title, "Come back");
    EXPECT_EQ(settings->notifications[0].message, "Customers are waiting");
    // The 24 is a whole number in the file and must be accepted where a fractional number is
    // expected.
    EXPECT_EQ(settings->notificationFireTimes, (std::vector<double>{1.5, 24.0}));
}

struct FaultCase {
    const char* name;
    nlohmann::json fields;
    // The start of the message after the file name and a colon. It need not be the whole message,
    // only as much as the test wants to fix.
    std::string problem;
};

TEST_F(GameSettingsTest, AFaultyAssetNamesTheFileAndTheField) {
    // The problems give the path down to the faulty value, with indexes counted from zero: in the
    // list 1, "soon" the second entry is at fault, so the message names notificationFireTimes[1].
    const std::vector<FaultCase> cases = {
        {.name = "misspelt field",
         .fields = {{"shareMesage", "hi"}},
         .problem = "TARSEL.GameSettings: unknown field 'shareMesage' ("},
        {.name = "number for a text",
         .fields = {{"url_Android", 5}},
         .problem = "TARSEL.GameSettings, field url_Android: expected a text, found the number 5"},
        {.name = "unknown ad network",
         .fields = {{"adType", "Banner"}},
         .problem =
             "TARSEL.GameSettings, field adType: expected one of IronSourceMediation, AppLovin, AppLovinMax, "
             "GoogleAdMob (a TARSEL.AdType), found the text 'Banner'"},
        {.name = "unknown store in a product",
         .fields = {{"products", {{{"storeSpecificIds", {{{"store", "Steam"}}}}}}}},
         .problem =
             "TARSEL.GameSettings, field products[0].storeSpecificIds[0].store: expected one of GooglePlay, "
             "AppleAppStore (a TARSEL.InAppPurchase.Stores), found the text 'Steam'"},
        {.name = "unknown product type",
         .fields = {{"products", {{{"productType", 3}}}}},
         .problem =
             "TARSEL.GameSettings, field products[0].productType: expected one of Consumable, NonConsumable, "
             "Subscription (a TARSEL.InAppPurchase.ProductType), found the number 3"},
        {.name = "text for a fire time",
         .fields = {{"notificationFireTimes", {1, "soon"}}},
         .problem =
             "TARSEL.GameSettings, field notificationFireTimes[1]: expected a number, found the text 'soon'"},
        {.name = "unknown notification field",
         .fields = {{"notifications", {{{"body", "x"}}}}},
         .problem =
             "TARSEL.GameSettings, field notifications[0]: expected a field of TARSEL.Notification (title, "
             "message), "
             "found 'body'"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round overwrites the same file, so only one faulty asset exists at a time. The
        // returned path is needed because the message must begin with it.
        const std::string file =
            folder.Write("GameSettings.json",
                         nlohmann::json{{"type", "TARSEL.GameSettings"}, {"fields", c.fields}}.dump());
        try {
            Resources::LoadAll<GameSettings>();
            // Reached only when loading did not throw. An exception of another type is not caught
            // below and fails the test by itself.
            ADD_FAILURE() << "the faulty asset was accepted";
        } catch (const platform::SceneFileError& e) {
            // Only the beginning is compared. The case of the misspelt field ends at an opening
            // bracket, so whatever the message lists after it may change freely.
            EXPECT_EQ(std::string(e.what()).rfind(file + ": " + c.problem, 0), 0u) << e.what();
        }
    }
}

struct StatusCase {
    StoredKey<std::string> key;
    // Getter and setter share one name. The types of these two members pick the right overload
    // when a case is filled in: the one taking a bool, or the const one returning it.
    void (GameSettings::*write)(bool);
    bool (GameSettings::*read)() const;
};

TEST_F(GameSettingsTest, WritingAStateStoresItAsTrueOrFalse) {
    const std::vector<StatusCase> cases = {
        {.key = GameKeys::kSound, .write = &GameSettings::SoundStatus, .read = &GameSettings::SoundStatus},
        {.key = GameKeys::kVibrate,
         .write = &GameSettings::VibrateStatue,
         .read = &GameSettings::VibrateStatue},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(std::string(c.key.Name()));
        // A plain object is enough, since the setters are members that do not depend on the shared
        // instance.
        GameSettings settings;
        (settings.*c.write)(true);
        EXPECT_TRUE((settings.*c.read)());
        // The setter is given no store, yet the value must arrive in the store of the fixture's
        // engine. It is kept as the text "True" or "False", not as a number.
        EXPECT_EQ(c.key.Read(engine.GetStore()), "True");
        (settings.*c.write)(false);
        EXPECT_FALSE((settings.*c.read)());
        EXPECT_EQ(c.key.Read(engine.GetStore()), "False");
    }
}

TEST_F(GameSettingsTest, StoredStatesAreNeverReadBack) {
    // Both states are stored as on before the instance is first asked for, so a read from the
    // store would show up as true. Writing goes to the store, but reading answers from the asset.
    GameKeys::kSound.Write(engine.GetStore(), "True");
    GameKeys::kVibrate.Write(engine.GetStore(), "True");
    const auto settings = GameSettings::Instance();
    EXPECT_FALSE(settings->SoundStatus());
    EXPECT_FALSE(settings->VibrateStatue());
}

TEST_F(GameSettingsTest, WebAddressesAreTheAndroidOnes) {
    // All six addresses differ, so a getter that picked the iOS field or the wrong Android one
    // would return a text the test does not expect.
    GameSettings settings;
    settings.url_Android_PrivacyPolicy = "https://a/privacy";
    settings.url_iOS_PrivacyPolicy = "https://i/privacy";
    settings.url_Android = "https://a/store";
    settings.url_iOS = "https://i/store";
    settings.url_Android_MoreGames = "https://a/more";
    settings.url_iOS_MoreGames = "https://i/more";
    EXPECT_EQ(settings.PrivacyPolicy(), "https://a/privacy");
    EXPECT_EQ(settings.AppUrl(), "https://a/store");
    EXPECT_EQ(settings.MoreGames(), "https://a/more");
}

TEST_F(GameSettingsTest, ShareImageNameUsesThePlatformsProductName) {
    GameSettings settings;
    // Filled with a different name to show that the asset's own productName plays no part in the
    // file name.
    settings.productName = "Not this one";
    EXPECT_EQ(settings.ShareImageName(), "Hemline.png");
    // The second answer changes with the platform's name, so the name is read at each call and not
    // remembered. TearDown puts the old one back.
    platform::Application::SetProductName("Tailor Shop");
    EXPECT_EQ(settings.ShareImageName(), "Tailor Shop.png");
}

struct AdCase {
    const char* name;
    // These getters return a new string, because the answer may be a test identifier instead of
    // the field. The pointer's type must match that exactly.
    std::string (GameSettings::*getter)() const;
    std::string GameSettings::*field;
    std::string testValue;
};

TEST_F(GameSettingsTest, TestAdsReplaceTheGoogleAndIronSourceIdentifiers) {
    const std::vector<AdCase> cases = {
        {.name = "interstitial",
         .getter = &GameSettings::GoogleMobileAdsInterstitialAdUnitId,
         .field = &GameSettings::googleMobileAdsInterstitialAndroid,
         .testValue = "ca-app-pub-3940256099942544/1033173712"},
        {.name = "rewarded",
         .getter = &GameSettings::GoogleMobileAdsRewardedAdUnitId,
         .field = &GameSettings::googleMobileAdsRewardedAndroid,
         .testValue = "ca-app-pub-3940256099942544/5224354917"},
        {.name = "banner",
         .getter = &GameSettings::GoogleMobileAdsBannerAdUnitId,
         .field = &GameSettings::googleMobileAdsBannerAndroid,
         .testValue = "ca-app-pub-3940256099942544/6300978111"},
        {.name = "ironSource",
         .getter = &GameSettings::IronSourceAppKey,
         .field = &GameSettings::ironSourceAppKeyAndroid,
         .testValue = "85460dcd"},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings settings;
        settings.*c.field = "real-id";
        EXPECT_EQ((settings.*c.getter)(), "real-id");
        // The field still holds "real-id", so a getter that changes its answer now does so because
        // of the switch alone.
        settings.useTestAds = true;
        EXPECT_EQ((settings.*c.getter)(), c.testValue);
    }
}

TEST_F(GameSettingsTest, TheIronSourceTestKeyIsEightLowerCaseHexDigits) {
    GameSettings settings;
    settings.useTestAds = true;
    const std::string key = settings.IronSourceAppKey();
    // The length is asserted first; the next check then requires each character to be in the
    // lower-case set, so a capital letter fails too.
    ASSERT_EQ(key.size(), 8u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
}

struct MaxCase {
    const char* name;
    // A reference here, unlike the getters in AdCase: these hand out the field itself, as no other
    // value can take its place. That difference is why the two tables have separate types.
    const std::string& (GameSettings::*getter)() const;
    std::string GameSettings::*field;
};

TEST_F(GameSettingsTest, AppLovinMaxIdentifiersIgnoreTheTestSwitch) {
    const std::vector<MaxCase> cases = {
        {.name = "interstitial",
         .getter = &GameSettings::AppLovinMaxInterstitialAdUnitId,
         .field = &GameSettings::appLovinMaxInterstitialAndroid},
        {.name = "rewarded",
         .getter = &GameSettings::AppLovinMaxRewardedAdUnitId,
         .field = &GameSettings::appLovinMaxRewardedAndroid},
        {.name = "banner",
         .getter = &GameSettings::AppLovinMaxBannerAdUnitId,
         .field = &GameSettings::appLovinMaxBannerAndroid},
    };
    for (const MaxCase& c : cases) {
        // Both positions of the switch must give the same field. Checking only the off position
        // would not show that the switch is ignored.
        for (const bool testAds : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (testAds ? " with test ads" : ""));
            GameSettings settings;
            settings.useTestAds = testAds;
            settings.*c.field = "max-unit";
            EXPECT_EQ((settings.*c.getter)(), "max-unit");
        }
    }
}

TEST_F(GameSettingsTest, ARandomNotificationNeedsOne) {
    GameSettings settings;
    // An empty list has nothing to draw from, and the method reports that with an exception
    // instead of an empty notification.
    EXPECT_THROW(settings.GetRandomNotification(), std::out_of_range);
    // With a single entry there is only one possible draw, so the result can be checked without
    // fixing the seed.
    settings.notifications = {{"Only", "one"}};
    EXPECT_EQ(settings.GetRandomNotification().title, "Only");
}

TEST_F(GameSettingsTest, RandomNotificationsAreDrawnEvenlyFromTheSharedGenerator) {
    GameSettings settings;
    settings.notifications = {{"A", "a"}, {"B", "b"}, {"C", "c"}};
    constexpr int kDraws = 3000;
    std::map<std::string, int> counts;
    std::vector<std::string> sequence;
    // A fixed seed makes the counts the same on every run with the same generator, so the test
    // does not fail by chance now and then.
    platform::Random::Seed(7);
    for (int i = 0; i < kDraws; ++i) {
        const Notification drawn = settings.GetRandomNotification();
        ++counts[drawn.title];
        sequence.push_back(drawn.message);
    }
    // Asserted first: a title that was never drawn is absent from the map, and the loop below
    // would pass over it silently.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [title, count] : counts) {
        // 1000 expected; the spread of a fair draw is about 26, so 150 is far outside chance.
        EXPECT_NEAR(count, kDraws / 3.0, 150) << title;
    }
    // Seeding again must replay the same draws. That holds only if the choice depends on the
    // shared generator and on nothing else that the 3000 draws moved on.
    platform::Random::Seed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(settings.GetRandomNotification().message, sequence[static_cast<std::size_t>(i)]);
    }
}

// Units left out of a case stay 0, so the case that gives only an expected value checks that no
// delay means now.
struct DelayCase {
    double seconds = 0.0;
    double minutes = 0.0;
    double hours = 0.0;
    std::chrono::milliseconds expected;
};

TEST(GameSettingsFireTimeTest, DelayIsNowPlusTheThreeDelays) {
    using namespace std::chrono_literals;
    // The parts are added up, fractions and signs included: 1.5 seconds is 1500 ms, half a minute
    // is 30 s, and minus 30 seconds with one minute leaves 30 s.
    const std::vector<DelayCase> cases = {
        {.seconds = 30.0, .minutes = 2.0, .hours = 1.0, .expected = 1h + 2min + 30s},
        {.expected = 0ms},
        {.seconds = 1.5, .expected = 1500ms},
        {.minutes = 0.5, .expected = 30s},
        {.hours = 24.0, .expected = 24h},
        {.seconds = -30.0, .minutes = 1.0, .expected = 30s},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.expected.count());
        const FireTime fireTime{c.seconds, c.minutes, c.hours};
        // The method reads the clock itself, so its answer cannot be compared with one exact
        // moment. Readings taken before and after the call, each shifted by the expected delay,
        // enclose it.
        const auto before = std::chrono::system_clock::now();
        const auto moment = fireTime.Delay();
        const auto after = std::chrono::system_clock::now();
        EXPECT_GE(moment, before + c.expected);
        EXPECT_LE(moment, after + c.expected);
    }
}

struct StoreIdCase {
    const char* name;
    std::vector<StoreSpecificId> ids;
    Stores asked;
    std::string expectedId;
};

TEST(GameSettingsProductTest, FindStoreSpecificIdTakesTheFirstWhenItMatchesElseTheSecond) {
    // Only the first entry's store is compared. With two Google Play entries and the App Store
    // asked for, the first does not match, so the answer is the second, "g2", although its store
    // is not the one asked for.
    const std::vector<StoreIdCase> cases = {
        {.name = "Google Play first, asked for it",
         .ids = {{Stores::GooglePlay, "g"}, {Stores::AppleAppStore, "a"}},
         .asked = Stores::GooglePlay,
         .expectedId = "g"},
        {.name = "Google Play first, asked for the App Store",
         .ids = {{Stores::GooglePlay, "g"}, {Stores::AppleAppStore, "a"}},
         .asked = Stores::AppleAppStore,
         .expectedId = "a"},
        {.name = "the second is not checked",
         .ids = {{Stores::GooglePlay, "g"}, {Stores::GooglePlay, "g2"}},
         .asked = Stores::AppleAppStore,
         .expectedId = "g2"},
        {.name = "App Store first, asked for it",
         .ids = {{Stores::AppleAppStore, "a"}, {Stores::GooglePlay, "g"}},
         .asked = Stores::AppleAppStore,
         .expectedId = "a"},
        {.name = "a single matching entry",
         .ids = {{Stores::GooglePlay, "g"}},
         .asked = Stores::GooglePlay,
         .expectedId = "g"},
    };
    for (const StoreIdCase& c : cases) {
        SCOPED_TRACE(c.name);
        Product product;
        product.storeSpecificIds = c.ids;
        EXPECT_EQ(product.FindStoreSpecificId(c.asked).id, c.expectedId);
    }
}

TEST(GameSettingsProductTest, FindStoreSpecificIdThrowsForAMissingEntry) {
    Product product;
    // With no entries, even the first one is missing.
    EXPECT_THROW(product.FindStoreSpecificId(Stores::GooglePlay), std::out_of_range);
    // The only entry does not match, so the method turns to a second one that does not exist.
    // Asking for Google Play here would succeed, as the case with a single entry shows.
    product.storeSpecificIds = {{Stores::GooglePlay, "g"}};
    EXPECT_THROW(product.FindStoreSpecificId(Stores::AppleAppStore), std::out_of_range);
}

TEST(GameSettingsProductTest, RecordsStartEmpty) {
    const Product product;
    EXPECT_TRUE(product.productName.empty());
    EXPECT_EQ(product.productType, ProductType::Consumable);
    EXPECT_TRUE(product.storeSpecificIds.empty());
    // The one flag that starts as true, which is why a product read from a file without it has it
    // set.
    EXPECT_TRUE(product.isEditingAdvanced);
    const StoreSpecificId empty;
    EXPECT_EQ(empty.store, Stores::GooglePlay);
    EXPECT_TRUE(empty.id.empty());
    // The constructor takes the store first and then the identifier, the order in which the tables
    // above write their entries.
    const StoreSpecificId given(Stores::AppleAppStore, "a.gold");
    EXPECT_EQ(given.store, Stores::AppleAppStore);
    EXPECT_EQ(given.id, "a.gold");
}

struct RegisteredCase {
    const char* name;
    std::size_t fieldCount;
};

TEST(GameSettingsRegistrationTest, RegistersEveryRecordUnderItsDottedNameOnce) {
    // Called twice on purpose: the second call must neither fail nor add the fields again, which
    // the exact counts below would reveal. The suite's own set-up relies on this too, as it may
    // run in the same process.
    TARSEL::RegisterSettingsTypes();
    TARSEL::RegisterSettingsTypes();
    // The counts must be raised when a record gains a registered field. For the settings, 27 texts
    // and 8 other fields give 35.
    const std::vector<RegisteredCase> cases = {
        {.name = "TARSEL.GameSettings", .fieldCount = 35},
        {.name = "TARSEL.Notification", .fieldCount = 2},
        {.name = "TARSEL.FireTime", .fieldCount = 3},
        {.name = "TARSEL.InAppPurchase.Product", .fieldCount = 6},
        {.name = "TARSEL.InAppPurchase.StoreSpecificId", .fieldCount = 2},
    };
    for (const RegisteredCase& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::TypeInfo* info = platform::TypeRegistry::Find(c.name);
        // Fatal, because the lines after it follow the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->fields.size(), c.fieldCount);
        // These are plain records read as data, and must not be registered as components that a
        // scene object could carry.
        EXPECT_FALSE(info->IsComponent());
    }
    // Enumerations are looked up by their C++ type and not by name. The names still matter, since
    // the messages about faulty assets quote them.
    const std::vector<std::pair<std::type_index, std::string>> enums = {
        {typeid(AdType), "TARSEL.AdType"},
        {typeid(ProductType), "TARSEL.InAppPurchase.ProductType"},
        {typeid(Stores), "TARSEL.InAppPurchase.Stores"},
    };
    for (const auto& [type, name] : enums) {
        const platform::EnumInfo* info = platform::TypeRegistry::FindEnum(type);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->name, name);
    }
}

} // namespace
