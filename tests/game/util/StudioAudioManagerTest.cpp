// Tests of TARSEL::AudioManager, the studio's small sound player: a child player per sound, the first of
// same-named sounds, unknown names, and no shared instance.
#include "game/GameTypes.h"
#include "game/services/AudioManager.h"
#include "game/util/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"
#include "support/SceneFixture.h"
#include "support/SceneText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AudioEvent;
using platform::AudioSource;

namespace {

// Each test gets an engine with three clips and a log of what the engine reports as played or
// stopped, so the tests can judge the manager by its sounds as well as by its fields.
class StudioAudioManagerTest : public testing_support::SceneFixture {
protected:
    StudioAudioManagerTest() : SceneFixture(9) {}

    // One line per event in the order it happened, such as "play Click". It holds the clip's name,
    // not the sound's, which is what tells the two sounds named "Tap" apart.
    std::vector<std::string> heard;
    testing_support::EngineListener listener;

    // The scene names its component as text, so the types are registered once, before any test of
    // this suite loads it.
    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        // The scene refers to the clips by name, so they are put in place before a test calls
        // Load.
        for (const char* clip : {"Click", "Chime", "Hum"}) {
            engine.GetAudioClips().Add(std::make_shared<platform::AudioClip>(clip, 1.0f));
        }
        listener.onSound = [this](AudioEvent event, const std::string& clip) {
            heard.push_back((event == AudioEvent::Play ? "play " : "stop ") + clip);
        };
    }

    // The first "Tap" sets every field, "Bell" leaves volume, pitch and loop out to show the
    // defaults, and the second "Tap" has another clip so that using it by mistake would be heard
    // as "Hum".
    TARSEL::AudioManager& Load() {
        testing_support::LoadSceneText(engine, "studio-audio.json", R"({"objects": [
            {"name": "Sfx", "components": [{"type": "TARSEL.AudioManager", "fields": {"_sounds": [
                {"name": "Tap", "clip": "Click", "volume": 0.5, "pitch": 1.5, "loop": true},
                {"name": "Bell", "clip": "Chime"},
                {"name": "Tap", "clip": "Hum"}]}}]}]})");
        return Get<TARSEL::AudioManager>("/Sfx");
    }
};

TEST_F(StudioAudioManagerTest, EachSoundGetsAChildNamedAfterItsClipWithoutTheLoopFlag) {
    TARSEL::AudioManager& manager = Load();
    struct Expected {
        std::string object;
        float volume;
        float pitch;
    };
    const std::vector<Expected> expected = {{.object = "Click", .volume = 0.5f, .pitch = 1.5f},
                                            {.object = "Chime", .volume = 1.0f, .pitch = 1.0f},
                                            {.object = "Hum", .volume = 1.0f, .pitch = 1.0f}};
    // Children are expected in the order of _sounds, so one index serves both lists in the loop.
    const auto& children = manager.GetTransform().Children();
    ASSERT_EQ(children.size(), expected.size());
    ASSERT_EQ(manager.GetGameObject().GetComponent<AudioSource>(), nullptr) << "players go on the children";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const platform::GameObject& child = children[i]->GetGameObject();
        EXPECT_EQ(child.Name(), expected[i].object);
        AudioSource* source = child.GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        // The sound must refer to the very player on its child.
        EXPECT_EQ(manager._sounds[i].source.Get(), source);
        EXPECT_EQ(source->clip->Name(), expected[i].object);
        EXPECT_EQ(source->volume, expected[i].volume);
        EXPECT_EQ(source->pitch, expected[i].pitch);
        // The scene sets loop to true for "Click", and the player still must not loop.
        EXPECT_FALSE(source->loop) << expected[i].object;
    }
}

TEST_F(StudioAudioManagerTest, PlayAndStopActOnTheFirstSoundOfAName) {
    TARSEL::AudioManager& manager = Load();
    manager.Play("Tap");
    manager.Play("Bell");
    manager.Stop("Tap");
    // Had the second "Tap" reacted too, "play Hum" would be in this list.
    EXPECT_EQ(heard, (std::vector<std::string>{"play Click", "play Chime", "stop Click"}));
    EXPECT_FALSE(manager._sounds[0].source->IsPlaying());
    EXPECT_TRUE(manager._sounds[1].source->IsPlaying());
    EXPECT_FALSE(manager._sounds[2].source->IsPlaying()) << "the second Tap is never used";
}

TEST_F(StudioAudioManagerTest, UnknownNamesDoNothingAndNamesAreExact) {
    TARSEL::AudioManager& manager = Load();
    // Names that nearly match "Tap", by case or a trailing space, are as unknown as an empty or
    // absent one.
    for (const char* name : {"tap", "Tap ", "", "Missing"}) {
        manager.Play(name);
        manager.Stop(name);
    }
    EXPECT_TRUE(heard.empty());
}

TEST_F(StudioAudioManagerTest, ItIsNotTheGamesSharedSoundManager) {
    Load();
    // The leading :: selects the global AudioManager instead of the TARSEL one. Loading the
    // studio's player must not fill that class's shared instance.
    EXPECT_EQ(::AudioManager::Instance(), nullptr);
}

} // namespace
