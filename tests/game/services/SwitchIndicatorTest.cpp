// Tests of TARSEL::SwitchIndicator: the settings menu's switches showing the audio manager's stored sound
// and vibration switches, flipping them through the audio manager (stored, shown, and acted on: the audio
// paused or playing, haptics sent or not), and showing the stored state at once when their panel opens.
#include "game/services/SwitchIndicator.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/services/AudioManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/Haptics.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::AudioListener;
using platform::Haptics;
using TARSEL::SwitchIndicator;

namespace {

// Runs two indicators, one for each setting, in a small scene built from text, and compares the
// picture shown with the store, the audio pause and the haptic requests that get through. Load
// hands the engine a prepared store before it loads the scene, so the components start from those
// values. A flip needs an AudioManager in the scene to carry it out, while showing the stored
// state does not. For both keys a stored true means on, and an unset key counts as on.
constexpr float kFrame = 0.25f;

// Each switch has an On and an Off picture; both start shown, so only the indicator can sort them out.
const std::string kMenu = R"(
    {"name": "Panel", "children": [
        {"name": "Sound", "components": [{"type": "TARSEL.SwitchIndicator", "fields": {
            "setting": "Sound", "onState": "/Panel/Sound/On", "offState": "/Panel/Sound/Off"}}],
         "children": [{"name": "On"}, {"name": "Off"}]},
        {"name": "Vibration", "components": [{"type": "TARSEL.SwitchIndicator", "fields": {
            "setting": "Vibration", "onState": "/Panel/Vibration/On", "offState": "/Panel/Vibration/Off"}}],
         "children": [{"name": "On"}, {"name": "Off"}]}]})";
// Kept apart from the menu so that Load can leave it out. Its type name carries no TARSEL prefix,
// unlike the indicator's.
const std::string kAudio = R"({"name": "Audio", "components": [{"type": "AudioManager"}]})";

class SwitchIndicatorTest : public testing_support::SceneFixture {
protected:
    SwitchIndicatorTest() : SceneFixture(5) {}

    testing_support::EngineListener listener;
    // Grows for the whole test, so compare it before and after a request instead of reading its
    // total.
    int pulses = 0;

    static void SetUpTestSuite() { RegisterGameTypes(); }
    void SetUp() override {
        listener.onHaptic = [this](platform::HapticType) { ++pulses; };
    }

    // Loads the menu, with the audio manager unless told otherwise, over a store holding these switches
    // (none stored: a fresh install); the first frame starts it.
    void Load(std::optional<bool> music, std::optional<bool> vibration, bool withAudio = true) {
        // A new store for each call keeps one case's switches from leaking into the next.
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        // An empty optional writes nothing at all, which is different from writing false: it
        // exercises the default for a missing key.
        if (music) {
            GameKeys::kIsPlayMusic.Write(*store, *music);
        }
        if (vibration) {
            GameKeys::kIsVibration.Write(*store, *vibration);
        }
        engine.SetStore(std::move(store));
        // The comma is joined to the audio object, so the list stays valid JSON when that object
        // is left out.
        testing_support::LoadSceneText(engine, "menu.json",
                                       R"({"objects": [)" + (withAudio ? kAudio + "," : "") + kMenu + "]}");
        engine.Frame(kFrame);
    }
    SwitchIndicator& Switch(const std::string& name) { return Get<SwitchIndicator>("/Panel/" + name); }
    // "on" or "off" when exactly one picture shows, else what went wrong.
    std::string Shows(const std::string& name) {
        // ActiveSelf is the picture's own flag, so a hidden parent panel does not turn the answer
        // into "neither".
        const bool on = At("/Panel/" + name + "/On").ActiveSelf();
        const bool off = At("/Panel/" + name + "/Off").ActiveSelf();
        // Equal flags mean the pictures were not sorted out. "both" is the state the scene text
        // starts in, so it points to an indicator that never updated them.
        return on == off ? (on ? "both" : "neither") : (on ? "on" : "off");
    }
    // Whether one haptic request reaches the player now.
    bool Vibrates() {
        const int before = pulses;
        // Goes through the scene's AudioManager, so use this only after a Load that included one.
        AudioManager::Require().OnVibrate(platform::HapticType::Selection);
        return pulses > before;
    }
};

TEST_F(SwitchIndicatorTest, TheSwitchesShowTheStoredStates) {
    struct Case {
        std::optional<bool> music = std::nullopt;
        std::optional<bool> vibration = std::nullopt;
        const char* sound;
        const char* vibrationShows;
    };
    // The first row pins the default of both keys. The next two store a single false, so an
    // indicator reading the other setting's key would show the wrong picture.
    const std::vector<Case> cases = {
        {.sound = "on", .vibrationShows = "on"},
        {.music = false, .sound = "off", .vibrationShows = "on"},
        {.vibration = false, .sound = "on", .vibrationShows = "off"},
        {.music = false, .vibration = false, .sound = "off", .vibrationShows = "off"},
        {.music = true, .vibration = true, .sound = "on", .vibrationShows = "on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "music " << c.music.value_or(true) << (c.music ? "" : " (unset)") << " vibration "
                     << c.vibration.value_or(true) << (c.vibration ? "" : " (unset)"));
        Load(c.music, c.vibration);
        EXPECT_EQ(Shows("Sound"), c.sound);
        EXPECT_EQ(Shows("Vibration"), c.vibrationShows);
    }
}

TEST_F(SwitchIndicatorTest, EachFlipStoresItsSwitchShowsItAndActsOnTheGameAlone) {
    Load(std::nullopt, std::nullopt);
    ASSERT_FALSE(AudioListener::Paused());
    ASSERT_TRUE(Vibrates());
    struct Step {
        const char* flip;
        bool music;
        bool vibration;
    };
    // One switch changes per step, taking music and vibration from on/on through off/on, off/off
    // and on/off back to on/on. Every combination is reached, and the untouched switch is checked
    // each time.
    const std::vector<Step> steps = {{.flip = "Sound", .music = false, .vibration = true},
                                     {.flip = "Vibration", .music = false, .vibration = false},
                                     {.flip = "Sound", .music = true, .vibration = false},
                                     {.flip = "Vibration", .music = true, .vibration = true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "flipped " << step.flip << " to music " << step.music
                                        << " vibration " << step.vibration);
        Switch(step.flip).Flip();
        EXPECT_EQ(GameKeys::kIsPlayMusic.Read(engine.GetStore()), step.music);
        EXPECT_EQ(GameKeys::kIsVibration.Read(engine.GetStore()), step.vibration);
        // No frame runs between the flip and this check, so the picture must change within Flip
        // itself.
        EXPECT_EQ(Shows("Sound"), step.music ? "on" : "off") << "shown at once";
        EXPECT_EQ(Shows("Vibration"), step.vibration ? "on" : "off");
        // The pause is the inverse of the stored value: music false means paused true.
        EXPECT_EQ(AudioListener::Paused(), !step.music);
        EXPECT_EQ(Haptics::Enabled(), step.vibration);
        EXPECT_EQ(Vibrates(), step.vibration);
        engine.Frame(kFrame);
        EXPECT_EQ(Shows("Sound"), step.music ? "on" : "off") << "still so a frame later";
    }
}

TEST_F(SwitchIndicatorTest, APanelThatOpensShowsTheStateStoredWhileItWasHidden) {
    Load(std::nullopt, std::nullopt);
    At("/Panel").SetActive(false);
    // The argument is the music state to keep, not a mute flag: false makes the Sound switch show
    // off.
    AudioManager::Require().MuteToggle(false);
    AudioManager::Require().VibrateToggle(false);
    // Lets a frame pass while the panel is hidden, so the change is already old when the panel
    // opens.
    engine.Frame(kFrame);
    // No frame follows before the checks, so activation itself has to refresh the pictures.
    At("/Panel").SetActive(true);
    EXPECT_EQ(Shows("Sound"), "off") << "shown before any frame runs";
    EXPECT_EQ(Shows("Vibration"), "off");
}

TEST_F(SwitchIndicatorTest, WithoutAnAudioManagerAFlipChangesNothing) {
    Load(std::nullopt, std::nullopt, false);
    Switch("Sound").Flip();
    Switch("Vibration").Flip();
    // IsStored is asked because an unset key counts as on, so reading the value could not tell an
    // untouched key from a written true.
    EXPECT_FALSE(GameKeys::kIsPlayMusic.IsStored(engine.GetStore()));
    EXPECT_FALSE(GameKeys::kIsVibration.IsStored(engine.GetStore()));
    // The pictures began as "both", so "on" shows that the indicators sorted them from the store
    // without the manager.
    EXPECT_EQ(Shows("Sound"), "on");
    EXPECT_EQ(Shows("Vibration"), "on");
    EXPECT_FALSE(AudioListener::Paused());
}

} // namespace
