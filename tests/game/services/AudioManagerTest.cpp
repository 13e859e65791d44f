// Tests of AudioManager: the players it makes, the stored switches, sounds by name, the music's random
// track, haptics, and the shop's sound table.
#include "game/services/AudioManager.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/services/SoundConstants.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/KeyValueStore.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"
#include "support/SceneText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using platform::AudioEvent;
using platform::AudioListener;
using platform::AudioSource;
using platform::Engine;
using platform::Haptics;
using platform::HapticType;
using platform::LogLevel;

namespace {

// Frames of a quarter second keep the sums of frame times exact in binary.
constexpr float kFrame = 0.25f;

// Theme, a plain sound, a looping one at half speed, and a second "Tap" that must never be used.
const char* kSounds = R"([
    {"name": "Theme", "clip": "TrackA", "volume": 0.4, "loop": true},
    {"name": "Tap", "clip": "Tap", "volume": 0.8, "pitch": 1.25},
    {"name": "Loop", "clip": "Loop", "pitch": 0.5, "loop": true},
    {"name": "Tap", "clip": "Alt"}])";

// Each test owns an engine seeded with 77, a listener that turns sound events and haptic pulses
// into two vectors, and a captured log. Load builds a scene from text in that engine and returns
// its manager. The test then calls the manager, moves time on with Frames, and reads the outcome
// from the players, the vectors, the buttons shown and the store. Stored switches have to be
// written before Load, because the manager reads them while the scene is set up.
class AudioManagerTest : public ::testing::Test {
protected:
    // Declared before the engine, which still stops the players when it goes.
    std::vector<std::string> heard;
    // The haptic callback writes here through the captured this. Members are destroyed in reverse
    // order of declaration, so a vector declared before the engine is still alive while the engine
    // goes.
    std::vector<HapticType> pulses;
    Engine engine{77};
    testing_support::EngineListener listener;
    platform::LogCapture log;

    // Runs once, before the first test of the suite. Scene text names its components as strings,
    // such as "AudioManager", so the types must be registered before a scene is built.
    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        // The clips go in before any scene is built, because a table that names a clip the engine
        // lacks is refused as a scene fault. The tracks are 8 long, far more than the frames
        // stepped here add up to, so no music reaches its end during a test.
        for (const auto& [name, length] : std::vector<std::pair<std::string, float>>{{"Tap", 0.5f},
                                                                                     {"Alt", 0.5f},
                                                                                     {"Loop", 2.0f},
                                                                                     {"TrackA", 8.0f},
                                                                                     {"TrackB", 8.0f},
                                                                                     {"TrackC", 8.0f}}) {
            engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>(name, length));
        }
        // Events land in one list in the order they happen, so a test can compare order and count
        // in one step. Whatever is not Play is written as a stop.
        listener.onSound = [this](AudioEvent event, const std::string& clip) {
            heard.push_back((event == AudioEvent::Play ? "play " : "stop ") + clip);
        };
        listener.onHaptic = [this](HapticType type) { pulses.push_back(type); };
    }

    platform::KeyValueStore& Store() { return engine.GetStore(); }

    // Both arguments are pasted in as raw JSON, so a test can pass an empty list, a missing clip
    // name or a value of the wrong type. In each button pair element 0 is the "on" object and
    // element 1 the "off" one, the order that Switch reports.
    static std::string Scene(const std::string& themes, const std::string& sounds = kSounds) {
        return R"({"objects": [
            {"name": "UI", "children": [{"name": "SoundOn"}, {"name": "SoundOff"}, {"name": "VibrateOn"},
                                        {"name": "VibrateOff"}]},
            {"name": "Audio", "components": [{"type": "AudioManager", "fields": {
                "themes": )" +
               themes + R"(, "sounds": )" + sounds + R"(,
                "soundButtons": ["/UI/SoundOn", "/UI/SoundOff"],
                "vibrationButtons": ["/UI/VibrateOn", "/UI/VibrateOff"]}}]}]})";
    }
    // May be called again in the same test: the new scene takes the place of the old one in the
    // same engine, and the manager returned is the new one. The null check is an EXPECT because
    // gtest's ASSERT macros return without a value and cannot be used in a function that returns a
    // reference.
    AudioManager& Load(const std::string& text = Scene(R"(["TrackA", "TrackB", "TrackC"])")) {
        testing_support::LoadSceneText(engine, "audio-fixture.json", text);
        EXPECT_NE(AudioManager::Instance(), nullptr);
        return AudioManager::Require();
    }
    // Builds the scene directly, so that the exception's text can be compared whole. A scene that
    // builds without a fault gives the empty string, which matches no expected message and so
    // fails the test.
    std::string FaultOf(const std::string& text) {
        try {
            platform::SceneFile::Parse("audio-fixture.json", text).Build(engine.ActiveScene());
        } catch (const platform::SceneFileError& e) {
            return e.what();
        }
        return "";
    }
    bool Shown(const std::string& name) { return engine.ActiveScene().FindPath("/UI/" + name)->ActiveSelf(); }
    // Which of on/off is shown for a switch: "10" is element 0 only, "01" element 1 only.
    std::string Switch(const std::string& on, const std::string& off) {
        // The first operand is made a std::string so that + joins text. Two bare literals would be
        // pointers, which cannot be added.
        return std::string(Shown(on) ? "1" : "0") + (Shown(off) ? "1" : "0");
    }
    // Game time moves by count quarter seconds: Frames(3) is 0.75 s. The first frame after Load is
    // also the one in which the manager starts its music.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
    // Finds a player by its place in the table, not by name, since that is the one way to tell the
    // two "Tap" entries apart: they are 1 and 3. A place beyond the table throws from at().
    static AudioSource& Player(AudioManager& manager, std::size_t entry) {
        return *manager.sounds.at(entry).source;
    }
};

// The players are made while the scene loads. No frame is stepped here, so what is checked is the
// state before the manager's start.
TEST_F(AudioManagerTest, SetUpPutsOnePlayerPerEntryOnTheManagersObject) {
    AudioManager& manager = Load();
    const std::vector<AudioSource*> players = manager.GetGameObject().GetComponents<AudioSource>();
    // Stops the test on a wrong count, because the loop below indexes players by table position.
    ASSERT_EQ(players.size(), 4u);
    struct Expected {
        std::string clip;
        float volume;
        float pitch;
        bool loop = false;
    };
    // As the table gives them; the defaults are volume 1, pitch 1, no loop.
    const std::vector<Expected> expected = {{.clip = "TrackA", .volume = 0.4f, .pitch = 1.0f, .loop = true},
                                            {.clip = "Tap", .volume = 0.8f, .pitch = 1.25f},
                                            {.clip = "Loop", .volume = 1.0f, .pitch = 0.5f, .loop = true},
                                            {.clip = "Alt", .volume = 1.0f, .pitch = 1.0f}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        // Reached through the table entry, then compared by address with the object's own list.
        // That ties each entry to its own player and rules out two entries sharing one.
        AudioSource& player = Player(manager, i);
        EXPECT_EQ(&player, players[i]) << "entry i's player is the i-th on the object";
        ASSERT_NE(player.clip, nullptr);
        EXPECT_EQ(player.clip->Name(), expected[i].clip);
        EXPECT_FLOAT_EQ(player.volume, expected[i].volume);
        EXPECT_FLOAT_EQ(player.pitch, expected[i].pitch);
        EXPECT_EQ(player.loop, expected[i].loop);
        EXPECT_FALSE(player.IsPlaying()) << "nothing plays before the manager starts";
    }
}

TEST_F(AudioManagerTest, AFreshInstallHasSoundAndHapticsOnAndShowsElementZero) {
    // Nothing is written to the store before this load, so the values below are the defaults that
    // apply when a key is absent.
    AudioManager& manager = Load();
    EXPECT_TRUE(manager.isPlayMusic);
    EXPECT_TRUE(manager.isVibration);
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_TRUE(Haptics::Enabled());
    EXPECT_EQ(Switch("SoundOn", "SoundOff"), "10");
    EXPECT_EQ(Switch("VibrateOn", "VibrateOff"), "10");
    // Reading a default must not store it. Otherwise an install where the player never touched a
    // switch could not be told from one where they did.
    EXPECT_FALSE(GameKeys::kIsPlayMusic.IsStored(Store())) << "set-up only reads the switches";
    EXPECT_FALSE(GameKeys::kIsVibration.IsStored(Store()));
}

TEST_F(AudioManagerTest, StoredSoundOffStartsPausedAndMuteToggleOnResumes) {
    // Written before Load because the manager takes the stored value during set-up; a later write
    // would not be seen by these checks.
    GameKeys::kIsPlayMusic.Write(Store(), false);
    AudioManager& manager = Load();
    EXPECT_FALSE(manager.isPlayMusic);
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_EQ(Switch("SoundOn", "SoundOff"), "01");
    EXPECT_EQ(Switch("VibrateOn", "VibrateOff"), "10") << "the other switch is independent";

    // The first of these frames starts the music. IsPlaying is then true while the position stays
    // at 0, because a paused listener holds playback without stopping the player.
    Frames(3);
    AudioSource& theme = Player(manager, 0);
    EXPECT_TRUE(theme.IsPlaying()) << "the music is started, and waits";
    EXPECT_FLOAT_EQ(theme.PlaybackTime(), 0.0f);

    manager.MuteToggle(true);
    EXPECT_FALSE(AudioListener::Paused());
    EXPECT_TRUE(GameKeys::kIsPlayMusic.Read(Store()));
    EXPECT_EQ(Switch("SoundOn", "SoundOff"), "10");
    // MuteToggle changes the listener, the store and the buttons but not this field. Code that
    // needs the current state has to read one of those, as isPlayMusic still holds the false read
    // at set-up.
    EXPECT_FALSE(manager.isPlayMusic) << "the field keeps what set-up read";
    // Two frames of 0.25 s at pitch 1 move the track from 0 to 0.5, so the earlier paused frames
    // added nothing.
    Frames(2);
    EXPECT_FLOAT_EQ(theme.PlaybackTime(), 0.5f);

    manager.MuteToggle(false);
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_FALSE(GameKeys::kIsPlayMusic.Read(Store()));
    EXPECT_EQ(Switch("SoundOn", "SoundOff"), "01");
    // The position stays at 0.5 through two more frames, so switching the sound back on would go
    // on from there and not from the beginning.
    Frames(2);
    EXPECT_FLOAT_EQ(theme.PlaybackTime(), 0.5f) << "muted is paused, not silenced";
}

TEST_F(AudioManagerTest, StoredVibrationOffGivesNoPulseUntilSwitchedOn) {
    // Stored before Load for the same reason as the sound switch. The sound key is left unset, so
    // the listener check below shows that one switch does not drag the other along.
    GameKeys::kIsVibration.Write(Store(), false);
    AudioManager& manager = Load();
    EXPECT_FALSE(manager.isVibration);
    EXPECT_FALSE(Haptics::Enabled());
    EXPECT_EQ(Switch("VibrateOn", "VibrateOff"), "01");
    EXPECT_FALSE(AudioListener::Paused());

    // The call is made while haptics are off, and the request must end before it reaches the
    // listener.
    manager.OnVibrate(HapticType::Selection);
    EXPECT_TRUE(pulses.empty());

    manager.VibrateToggle(true);
    EXPECT_TRUE(Haptics::Enabled());
    EXPECT_TRUE(GameKeys::kIsVibration.Read(Store()));
    EXPECT_EQ(Switch("VibrateOn", "VibrateOff"), "10");
    manager.OnVibrate(HapticType::Selection);
    EXPECT_EQ(pulses, std::vector<HapticType>{HapticType::Selection});

    manager.VibrateToggle(false);
    EXPECT_FALSE(GameKeys::kIsVibration.Read(Store()));
    EXPECT_EQ(Switch("VibrateOn", "VibrateOff"), "01");
    manager.OnVibrate(HapticType::Selection);
    // Still the one pulse from the time the switch was on, so switching off again takes effect at
    // once and not just at the next load.
    EXPECT_EQ(pulses.size(), 1u);
}

// Goes through the type registry, the way a method named in scene text is found, instead of
// calling the C++ methods directly. The argument travels as a double: 0.0 means off and 1.0 means
// on.
TEST_F(AudioManagerTest, TheSwitchButtonsCallTheRegisteredMethodsWithTheirState) {
    AudioManager& manager = Load();
    const platform::TypeInfo* type = platform::TypeRegistry::Find("AudioManager");
    ASSERT_NE(type, nullptr);
    for (const std::string name : {"MuteToggle", "VibrateToggle"}) {
        const platform::MethodInfo* method = type->FindMethod(name);
        ASSERT_NE(method, nullptr) << name;
        EXPECT_TRUE(method->takesArgument) << name;
        method->call(&manager, 0.0);
    }
    // Both switches began on, so finding them off shows that 0.0 arrived as false and that each
    // name is bound to its own method.
    EXPECT_TRUE(AudioListener::Paused());
    EXPECT_FALSE(Haptics::Enabled());
    type->FindMethod("MuteToggle")->call(&manager, 1.0);
    EXPECT_FALSE(AudioListener::Paused());
}

TEST_F(AudioManagerTest, OnlyTheFirstEntryOfANameIsPlayedOrStopped) {
    AudioManager& manager = Load();
    // Entries 1 and 3 are both named "Tap". No frame has been stepped, so the music has not
    // started and the list of heard events holds just what this test causes.
    manager.Play("Tap");
    EXPECT_TRUE(Player(manager, 1).IsPlaying());
    EXPECT_FALSE(Player(manager, 3).IsPlaying());

    // The second "Tap" is started by hand, past the manager. Without this it would be silent
    // anyway, and the check that Stop leaves it alone would prove nothing.
    Player(manager, 3).Play();
    manager.Stop("Tap");
    EXPECT_FALSE(Player(manager, 1).IsPlaying());
    EXPECT_TRUE(Player(manager, 3).IsPlaying()) << "Stop never reaches the second entry";
    EXPECT_EQ(heard, (std::vector<std::string>{"play Tap", "play Alt", "stop Tap"}));
}

TEST_F(AudioManagerTest, ALoopingEntryPlayedTwiceRestartsWithoutASecondCopy) {
    // Loaded without tracks so that the music stays silent. The count of playing players below
    // then sees the loop alone.
    AudioManager& manager = Load(Scene("[]"));
    manager.Play("Loop");
    Frames(3); // pitch 0.5: 3 * 0.25 * 0.5 = 0.375 s into the clip
    AudioSource& loop = Player(manager, 2);
    ASSERT_FLOAT_EQ(loop.PlaybackTime(), 0.375f);

    // Playing an entry that already runs sends the same player back to 0. The two counts that
    // follow rule out a second player on the object and a second one sounding.
    manager.Play("Loop");
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_FLOAT_EQ(loop.PlaybackTime(), 0.0f);
    EXPECT_EQ(manager.GetGameObject().GetComponents<AudioSource>().size(), 4u);
    const auto playing = [&] {
        int count = 0;
        for (const AudioSource* player : manager.GetGameObject().GetComponents<AudioSource>()) {
            count += player->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(playing(), 1);
    Frames(1);
    // One frame at half speed is 0.25 * 0.5 = 0.125, so the restarted clip moves on at its normal
    // rate.
    EXPECT_FLOAT_EQ(loop.PlaybackTime(), 0.125f);
}

TEST_F(AudioManagerTest, ThemeTakesAUniformlyDrawnTrackEachTime) {
    AudioManager& manager = Load();
    // The draws the manager must make: one uniform index in [0, 3) per play, from the shared generator.
    constexpr std::uint32_t kSeed = 2024;
    // The first pass makes the draws itself and keeps them as the expected track indices. Seeding
    // again with the same number below makes the generator repeat them, so play i must use draw i.
    // One extra draw inside the manager would shift the rest of the sequence.
    platform::Random::Seed(kSeed);
    std::vector<int> draws(30);
    for (int& draw : draws) {
        draw = platform::Random::Range(0, 3);
    }
    ASSERT_EQ(std::set<int>(draws.begin(), draws.end()).size(), 3u) << "the seed must exercise every track";

    platform::Random::Seed(kSeed);
    const std::vector<std::string> tracks = {"TrackA", "TrackB", "TrackC"};
    for (std::size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("play " + std::to_string(i));
        // No frame is stepped in this test, so the manager's own music start takes no draw from
        // the sequence.
        manager.Play("Theme");
        AudioSource& theme = Player(manager, 0);
        EXPECT_EQ(theme.clip->Name(), tracks[static_cast<std::size_t>(draws[i])]);
        EXPECT_TRUE(theme.IsPlaying());
    }
}

TEST_F(AudioManagerTest, ThemeWithOneTrackAlwaysPlaysThatTrack) {
    // With one track the index can only be 0, whatever the seed. The table gives "Theme" the clip
    // TrackA, so finding TrackB also shows that the track list decides and not the entry's own
    // clip.
    AudioManager& manager = Load(Scene(R"(["TrackB"])"));
    for (std::uint32_t seed : {1u, 2u, 3u, 99u}) {
        platform::Random::Seed(seed);
        manager.Play("Theme");
        EXPECT_EQ(Player(manager, 0).clip->Name(), "TrackB") << "seed " << seed;
    }
}

TEST_F(AudioManagerTest, MusicStartsWithTheManagerOnlyWhenThereAreTracks) {
    AudioManager& manager = Load(Scene(R"(["TrackC"])"));
    Frames(1);
    EXPECT_TRUE(Player(manager, 0).IsPlaying());
    EXPECT_EQ(heard, std::vector<std::string>{"play TrackC"});

    // Emptied so that the second half records just what the reload causes. The first manager
    // belongs to the replaced scene, so silent is the one used from here on.
    heard.clear();
    AudioManager& silent = Load(Scene("[]"));
    Frames(3);
    for (const AudioSource* player : silent.GetGameObject().GetComponents<AudioSource>()) {
        EXPECT_FALSE(player->IsPlaying());
    }
    EXPECT_EQ(heard, std::vector<std::string>{"stop TrackC"}) << "the reload stopped the old music only";
    // The name is in the table and its entry has a clip, yet an empty track list means nothing
    // plays. It is not an unknown name either, so no warning is logged.
    silent.Play("Theme");
    EXPECT_FALSE(Player(silent, 0).IsPlaying()) << "no tracks, no music";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AudioManagerTest, ANameWithNoEntryIsWarnedAboutOnceAndPlaysNothing) {
    AudioManager& manager = Load(Scene("[]"));
    manager.Play("Nope");
    manager.Play("Nope");
    // Stop shares the once-per-name rule with Play. Five calls use three different unknown names,
    // "Nope", "tap" and "Ta", which gives the three warnings counted below.
    manager.Stop("Nope");
    manager.Play("tap"); // names are case-sensitive
    manager.Play("Ta");  // and whole
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioManager: no sound named 'Nope' in the sound table."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioManager: no sound named 'tap' in the sound table."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioManager: no sound named 'Ta' in the sound table."));
}

TEST_F(AudioManagerTest, AClipNamedInTheTableMustExist) {
    struct Case {
        std::string themes;
        std::string sounds;
        std::string field;
        std::string found;
    };
    // The first two cases put good entries before the bad one, so the index in the message has to
    // be the real zero-based position: 1 in sounds, 2 in themes. "trackc" differs from TrackC in
    // case alone, and 7 is a value of the wrong type.
    const std::vector<Case> cases = {
        {.themes = "[]",
         .sounds = R"([{"name": "Tap", "clip": "Tap"}, {"name": "Cry", "clip": "Sob"}])",
         .field = "sounds[1].clip",
         .found = "the text 'Sob'"},
        {.themes = R"(["TrackA", "TrackB", "trackc"])",
         .sounds = "[]",
         .field = "themes[2]",
         .found = "the text 'trackc'"},
        {.themes = "[]",
         .sounds = R"([{"name": "Tap", "clip": 7}])",
         .field = "sounds[0].clip",
         .found = "the number 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FaultOf(Scene(c.themes, c.sounds)),
                  "audio-fixture.json: object /Audio, component AudioManager, field " + c.field +
                      ": expected the name of a sound clip, found " + c.found);
    }
}

TEST_F(AudioManagerTest, TheShopsTableHasEveryNameOfTheGameAndClipsThatExist) {
    // This file is tests/game/services/AudioManagerTest.cpp; the shipped assets are in assets/.
    const std::filesystem::path assets = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
    // The shipped clip list is loaded before the scene, because the scene's tables refer to clips
    // by name and loading fails on a name that is not there.
    engine.GetAudioClips().Load((assets / "sounds/sounds.json").string());
    ASSERT_TRUE(testing_support::LoadSceneFile(engine, (assets / "scenes/shop.json").string()));
    AudioManager& manager = AudioManager::Require();

    using TARSEL::SoundConstants;
    const std::vector<std::string> names = {SoundConstants::Clip_Unlock,
                                            SoundConstants::Clip_Sewing,
                                            SoundConstants::Clip_PeopleLaugh,
                                            SoundConstants::Clip_Cry,
                                            SoundConstants::Clip_MaleScream,
                                            SoundConstants::Clip_Button,
                                            SoundConstants::Clip_KickPain,
                                            SoundConstants::Clip_Clapping,
                                            SoundConstants::Clip_FemaleAngry,
                                            SoundConstants::Clip_GameOver,
                                            SoundConstants::Clip_Confetti,
                                            SoundConstants::Clip_ClothTear,
                                            SoundConstants::Clip_LevelComplete,
                                            SoundConstants::Clip_Scissor,
                                            SoundConstants::Clip_Laugh,
                                            SoundConstants::Clip_Kick,
                                            "Theme"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Finds the first entry of that name, which is the one Play and Stop use.
        const auto entry = std::find_if(manager.sounds.begin(), manager.sounds.end(),
                                        [&](const TARSEL::Sound& sound) { return sound.name == name; });
        // Must stop the test here, as the next line reads through the iterator.
        ASSERT_NE(entry, manager.sounds.end());
        EXPECT_NE(entry->clip, nullptr);
    }
    EXPECT_GE(manager.themes.size(), 2u) << "the music changes between plays";
    for (const auto& track : manager.themes) {
        EXPECT_NE(track, nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AudioManagerTest, SoundConstantsAreTheGamesNames) {
    using TARSEL::SoundConstants;
    // Sounds are looked up by exact text, so a changed constant would still compile and then end
    // in a warning and silence. The pairs hold std::string, which makes the comparison below one
    // of text and not of pointers.
    const std::vector<std::pair<std::string, std::string>> constants = {
        {SoundConstants::Clip_Unlock, "Unlock"},
        {SoundConstants::Clip_Sewing, "Sewing"},
        {SoundConstants::Clip_PeopleLaugh, "PeopleLaugh"},
        {SoundConstants::Clip_Cry, "Cry"},
        {SoundConstants::Clip_MaleScream, "MaleScream"},
        {SoundConstants::Clip_Button, "Button"},
        {SoundConstants::Clip_KickPain, "KickPain"},
        {SoundConstants::Clip_Clapping, "Clapping"},
        {SoundConstants::Clip_FemaleAngry, "FemaleAngry"},
        {SoundConstants::Clip_GameOver, "GameOver"},
        {SoundConstants::Clip_Confetti, "Confetti"},
        {SoundConstants::Clip_ClothTear, "ClothTear"},
        {SoundConstants::Clip_LevelComplete, "LevelComplete"},
        {SoundConstants::Clip_Scissor, "Scissor"},
        {SoundConstants::Clip_Laugh, "Laugh"},
        {SoundConstants::Clip_Kick, "Kick"},
    };
    for (const auto& [constant, name] : constants) {
        EXPECT_EQ(constant, name);
    }
}

} // namespace
