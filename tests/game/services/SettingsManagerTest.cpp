// Tests of TARSEL::SettingsManager: the menu's sound and vibration switches, the texts they store, the
// start-up step, a new run from the asset's authored states, and the three web links.
#include "game/services/SettingsManager.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/services/GameSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Haptics.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/services/WebBrowser.h"
#include "support/EngineListener.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using platform::AudioListener;
using platform::Haptics;
using platform::LogLevel;
using platform::Resources;
using TARSEL::GameSettings;
using TARSEL::SettingsManager;

namespace {

// Drives the menu component against a GameSettings asset written to a temporary folder, and reads
// the outcome where it lands: the global audio pause, the haptics switch, the key-value store, the
// asset and the addresses the engine reports. Each test calls Ship first, then Start, and only
// then toggles or opens anything. That order matters because the asset is a process-wide instance,
// which Ship drops so that the next access reads the new file.
constexpr float kFrame = 0.25f;

const char* kMenuScene = R"({"objects": [
    {"name": "Settings", "components": [{"type": "TARSEL.SettingsManager"}]}]})";

struct Authored {
    // True means silent: start-up copies this into AudioListener's pause, so {true, false} starts
    // paused.
    bool soundStatus = false;
    // Start-up does not pass this on to Haptics. It is the value the first ToggleVibrate inverts,
    // so an authored false gives haptics on after one toggle.
    bool vibrateStatus = false;
};

class SettingsManagerTest : public testing_support::SceneFixture {
protected:
    SettingsManagerTest() : SceneFixture(5) {}

    std::vector<std::string> opened;
    testing_support::EngineListener listener;
    testing_support::TempFolder folder{"hemline-settings"};
    // Read while the fixture is constructed, before Ship can redirect the root, so that TearDown
    // puts back the value from before the test.
    std::string previousRoot = Resources::Root();

    // The scene text names its component by a string, so the types must be registered before the
    // first load.
    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        listener.onUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override {
        // The settings instance and the resource root both outlive the fixture. Without these two
        // resets a later test in the same process would read this test's asset.
        GameSettings::ResetForTests();
        Resources::SetRoot(previousRoot);
    }

    // Ships an asset with these states and addresses, as a fresh process would find it.
    void Ship(Authored states, const nlohmann::json& addresses = nlohmann::json::object()) {
        nlohmann::json fields = {{"soundStatus", states.soundStatus},
                                 {"vibrateStatus", states.vibrateStatus}};
        // Adds the addresses beside the two states. A key the caller leaves out is absent from the
        // file, and the asset then keeps its own default, such as kPlaceholderUrl for the privacy
        // policy.
        fields.update(addresses);
        folder.Write("GameSettings.json",
                     nlohmann::json{{"type", "TARSEL.GameSettings"}, {"fields", fields}}.dump());
        Resources::SetRoot(folder.Path());
        // Dropped last, once the file is written and the root points at it, so no instance can be
        // built from the previous states.
        GameSettings::ResetForTests();
    }
    // Loads the menu and runs the first frame, which starts it.
    SettingsManager& Start() {
        testing_support::LoadSceneText(engine, "settings-menu.json", kMenuScene);
        engine.Frame(kFrame);
        return Get<SettingsManager>("/Settings");
    }
    platform::KeyValueStore& Store() { return engine.GetStore(); }
    // Looked up on every call and never cached, because Ship and the new-run test drop the
    // instance, which would leave a kept reference dangling.
    GameSettings& Asset() { return *GameSettings::Instance(); }
};

TEST_F(SettingsManagerTest, StartUpAppliesTheAssetsSoundStateAndLeavesHapticsAlone) {
    struct Case {
        Authored states;
        bool pausedBefore = false;
        bool hapticsBefore = false;
    };
    // The rows cover all four pairs of authored states. In each one hapticsBefore is the opposite
    // of the authored vibration, so a start-up that applied it would be caught. The first two rows
    // also begin with the opposite pause, which proves that start-up sets it in both directions.
    const std::vector<Case> cases = {
        {.states = {false, false}, .pausedBefore = true, .hapticsBefore = true},
        {.states = {true, false}, .hapticsBefore = true},
        {.states = {false, true}},
        {.states = {true, true}, .pausedBefore = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sound " << c.states.soundStatus << " vibrate " << c.states.vibrateStatus);
        Ship(c.states);
        AudioListener::SetPause(c.pausedBefore);
        Haptics::SetEnabled(c.hapticsBefore);
        Start();
        EXPECT_EQ(AudioListener::Paused(), c.states.soundStatus);
        EXPECT_EQ(Haptics::Enabled(), c.hapticsBefore) << "the vibration state waits for a toggle";
        EXPECT_FALSE(GameKeys::kSound.IsStored(Store())) << "start-up stores nothing";
        EXPECT_FALSE(GameKeys::kVibrate.IsStored(Store()));
    }
}

TEST_F(SettingsManagerTest, ToggleSoundFlipsThePauseAndStoresItAsText) {
    Ship({false, false});
    SettingsManager& menu = Start();
    EXPECT_FALSE(AudioListener::Paused()) << "SoundStatus false leaves the audio playing";
    struct Step {
        bool paused;
        const char* stored;
    };
    // From playing, the pause goes true, false, true. After each toggle the output, the asset and
    // the stored text must agree, and the text is the capitalised word.
    for (const Step& step : std::vector<Step>{{.paused = true, .stored = "True"},
                                              {.paused = false, .stored = "False"},
                                              {.paused = true, .stored = "True"}}) {
        menu.ToggleSound();
        EXPECT_EQ(AudioListener::Paused(), step.paused);
        EXPECT_EQ(Asset().SoundStatus(), step.paused);
        EXPECT_EQ(GameKeys::kSound.Read(Store()), step.stored);
    }
}

TEST_F(SettingsManagerTest, ToggleSoundFlipsTheOutputsPauseWhoeverSetItLast) {
    Ship({true, false});
    SettingsManager& menu = Start();
    ASSERT_TRUE(AudioListener::Paused());
    // The audio manager's own switch turns the sound back on behind the menu's back.
    AudioListener::SetPause(false);
    // The asset still says true while the output says false. Inverting the output gives true,
    // "True"; inverting the asset would give false and fail all three checks below.
    menu.ToggleSound();
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_TRUE(Asset().SoundStatus());
    EXPECT_EQ(GameKeys::kSound.Read(Store()), "True");
}

TEST_F(SettingsManagerTest, ToggleVibrateFlipsTheAssetsStateAndSwitchesHaptics) {
    Ship({false, false});
    SettingsManager& menu = Start();
    struct Step {
        bool on;
        const char* stored;
    };
    // Start-up leaves Haptics at whatever it was, so the first step can rely only on the authored
    // false.
    for (const Step& step : std::vector<Step>{{.on = true, .stored = "True"},
                                              {.on = false, .stored = "False"},
                                              {.on = true, .stored = "True"}}) {
        menu.ToggleVibrate();
        EXPECT_EQ(Asset().VibrateStatue(), step.on);
        EXPECT_EQ(Haptics::Enabled(), step.on);
        EXPECT_EQ(GameKeys::kVibrate.Read(Store()), step.stored);
    }
}

TEST_F(SettingsManagerTest, ANewRunStartsFromTheAuthoredStatesWhateverWasStored) {
    Ship({true, false});
    SettingsManager& first = Start();
    first.ToggleSound();
    first.ToggleVibrate();
    // Paused became playing and vibration went from false to true, so both stored texts now
    // contradict the shipped file.
    ASSERT_EQ(GameKeys::kSound.Read(Store()), "False");
    ASSERT_EQ(GameKeys::kVibrate.Read(Store()), "True");

    // A new process reads the shipped file again; the stored texts stay behind.
    Resources::SetRoot(folder.Path());
    GameSettings::ResetForTests();
    AudioListener::SetPause(false);
    SettingsManager& second = Start();
    EXPECT_TRUE(Asset().SoundStatus());
    EXPECT_FALSE(Asset().VibrateStatue());
    EXPECT_TRUE(AudioListener::Paused());
    // Haptics are still on from the first run. Inverting that, or the stored "True", would switch
    // them off here; only inverting the authored false leaves them on.
    second.ToggleVibrate();
    EXPECT_TRUE(Haptics::Enabled()) << "from the authored false, the first toggle turns haptics on";
    EXPECT_EQ(GameKeys::kVibrate.Read(Store()), "True");
}

TEST_F(SettingsManagerTest, TheButtonsOpenTheAssetsAndroidAddresses) {
    // Every address differs, so a button that picks the iOS entry or another button's entry fails
    // the comparison.
    Ship({false, false}, {{"url_Android_PrivacyPolicy", "https://example.com/android/privacy"},
                          {"url_iOS_PrivacyPolicy", "https://example.com/ios/privacy"},
                          {"url_Android", "https://example.com/android/store"},
                          {"url_iOS", "https://example.com/ios/store"},
                          {"url_Android_MoreGames", "https://example.com/android/more"},
                          {"url_iOS_MoreGames", "https://example.com/ios/more"}});
    SettingsManager& menu = Start();
    struct Case {
        const char* button;
        const char* address;
    };
    const std::vector<Case> cases = {
        {.button = "OpenPrivacyPolicy", .address = "https://example.com/android/privacy"},
        {.button = "OpenAppURL", .address = "https://example.com/android/store"},
        {.button = "OpenMoreGames", .address = "https://example.com/android/more"}};
    for (const Case& c : cases) {
        opened.clear();
        // As the menu's buttons call it: by name.
        ASSERT_TRUE(platform::TypeRegistry::Invoke(menu, c.button, std::nullopt)) << c.button;
        // Comparing the whole list also proves that one press opens exactly one address.
        EXPECT_EQ(opened, std::vector<std::string>{c.address}) << c.button;
    }
}

TEST_F(SettingsManagerTest, TheSwitchesAreButtonTargetsToo) {
    Ship({false, false});
    SettingsManager& menu = Start();
    // Calling by name catches a method missing from the registry, which a direct C++ call would
    // not.
    ASSERT_TRUE(platform::TypeRegistry::Invoke(menu, "ToggleSound", std::nullopt));
    ASSERT_TRUE(platform::TypeRegistry::Invoke(menu, "ToggleVibrate", std::nullopt));
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_TRUE(Haptics::Enabled());
    EXPECT_TRUE(Asset().VibrateStatue());
}

TEST_F(SettingsManagerTest, AnAddressThatIsNotAWebAddressIsRefusedWithAWarning) {
    Ship({false, false}, {{"url_Android_MoreGames", "market://dev?id=Studio"}});
    SettingsManager& menu = Start();
    // Capturing starts after Start, so warnings logged while loading do not count towards the one
    // expected.
    platform::LogCapture log;
    menu.OpenMoreGames();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.Lines()[0].message.find("market://dev?id=Studio"), std::string::npos);
    menu.OpenPrivacyPolicy();
    // Only the more-games address was shipped, so this one falls back to the placeholder. It is
    // also the sole entry, so the refused address never reached the listener.
    EXPECT_EQ(opened, std::vector<std::string>{GameSettings::kPlaceholderUrl}) << "the others still open";
}

} // namespace
