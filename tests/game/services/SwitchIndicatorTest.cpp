// Tests of TARSEL::SwitchIndicator: the settings menu's switches showing the asset's sound and vibration
// states, following each toggle, and showing the state at once when their panel opens.
#include "game/services/SwitchIndicator.h"
#include "game/GameTypes.h"
#include "game/services/GameSettings.h"
#include "game/services/SettingsManager.h"
#include "platform/data/Resources.h"
#include "platform/engine/Engine.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using platform::Resources;
using TARSEL::GameSettings;
using TARSEL::SettingsManager;

namespace {

constexpr float kFrame = 0.25f;

// Each switch has an On and an Off picture; both start shown, so only the indicator can sort them out.
const char* kMenuScene = R"({"objects": [
    {"name": "Settings", "components": [{"type": "TARSEL.SettingsManager"}]},
    {"name": "Panel", "children": [
        {"name": "Sound", "components": [{"type": "TARSEL.SwitchIndicator", "fields": {
            "setting": "Sound", "onState": "/Panel/Sound/On", "offState": "/Panel/Sound/Off"}}],
         "children": [{"name": "On"}, {"name": "Off"}]},
        {"name": "Vibration", "components": [{"type": "TARSEL.SwitchIndicator", "fields": {
            "setting": "Vibration", "onState": "/Panel/Vibration/On", "offState": "/Panel/Vibration/Off"}}],
         "children": [{"name": "On"}, {"name": "Off"}]}]}]})";

class SwitchIndicatorTest : public testing_support::SceneFixture {
protected:
    SwitchIndicatorTest() : SceneFixture(5) {}

    testing_support::TempFolder folder{"hemline-switches"};
    std::string previousRoot = Resources::Root();

    static void SetUpTestSuite() { RegisterGameTypes(); }
    void TearDown() override {
        GameSettings::ResetForTests();
        Resources::SetRoot(previousRoot);
    }

    // Ships an asset with these states and loads the menu; the first frame starts it.
    void Load(bool soundStatus, bool vibrateStatus) {
        folder.Write(
            "GameSettings.json",
            nlohmann::json{{"type", "TARSEL.GameSettings"},
                           {"fields", {{"soundStatus", soundStatus}, {"vibrateStatus", vibrateStatus}}}}
                .dump());
        Resources::SetRoot(folder.Path());
        GameSettings::ResetForTests();
        testing_support::LoadSceneText(engine, "menu.json", kMenuScene);
        engine.Frame(kFrame);
    }
    SettingsManager& Menu() { return Get<SettingsManager>("/Settings"); }
    // "on" or "off" when exactly one picture shows, else what went wrong.
    std::string Shows(const std::string& path) {
        const bool on = At(path + "/On").ActiveSelf();
        const bool off = At(path + "/Off").ActiveSelf();
        return on == off ? (on ? "both" : "neither") : (on ? "on" : "off");
    }
};

TEST_F(SwitchIndicatorTest, TheSwitchesShowTheAuthoredStates) {
    struct Case {
        bool soundStatus;
        bool vibrateStatus = false;
        const char* sound;
        const char* vibration;
    };
    // SoundStatus true means the audio is paused: sound off.
    const std::vector<Case> cases = {
        {.soundStatus = false, .sound = "on", .vibration = "off"},
        {.soundStatus = true, .sound = "off", .vibration = "off"},
        {.soundStatus = false, .vibrateStatus = true, .sound = "on", .vibration = "on"},
        {.soundStatus = true, .vibrateStatus = true, .sound = "off", .vibration = "on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.soundStatus << " vibrate " << c.vibrateStatus);
        Load(c.soundStatus, c.vibrateStatus);
        EXPECT_EQ(Shows("/Panel/Sound"), c.sound);
        EXPECT_EQ(Shows("/Panel/Vibration"), c.vibration);
    }
}

TEST_F(SwitchIndicatorTest, EachToggleShowsInTheNextFrameOnItsOwnSwitchOnly) {
    Load(false, false);
    struct Step {
        bool sound; // toggles sound, else vibration
        const char* soundShows;
        const char* vibrationShows;
    };
    const std::vector<Step> steps = {{.sound = true, .soundShows = "off", .vibrationShows = "off"},
                                     {.sound = false, .soundShows = "off", .vibrationShows = "on"},
                                     {.sound = true, .soundShows = "on", .vibrationShows = "on"},
                                     {.sound = false, .soundShows = "on", .vibrationShows = "off"}};
    for (const Step& step : steps) {
        step.sound ? Menu().ToggleSound() : Menu().ToggleVibrate();
        engine.Frame(kFrame);
        EXPECT_EQ(Shows("/Panel/Sound"), step.soundShows);
        EXPECT_EQ(Shows("/Panel/Vibration"), step.vibrationShows);
    }
}

TEST_F(SwitchIndicatorTest, APanelThatOpensShowsTheStateChangedWhileItWasHidden) {
    Load(false, false);
    At("/Panel").SetActive(false);
    Menu().ToggleSound();
    Menu().ToggleVibrate();
    engine.Frame(kFrame);
    ASSERT_EQ(Shows("/Panel/Sound"), "on") << "a hidden indicator does not update";
    At("/Panel").SetActive(true);
    EXPECT_EQ(Shows("/Panel/Sound"), "off") << "shown before any frame runs";
    EXPECT_EQ(Shows("/Panel/Vibration"), "on");
}

} // namespace
