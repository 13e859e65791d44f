// Tests of the audio output: the global pause holds every player where it is, and the engine's listeners
// hear what is played and stopped.
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using platform::AudioClip;
using platform::AudioEvent;
using platform::AudioListener;
using platform::AudioSource;
using platform::Engine;

namespace {

// Frames of a quarter second keep the sums of frame times exact in binary.
constexpr float kFrame = 0.25f;

// Fixture around one engine, stepped by hand in quarter-second frames. The tests change state
// through the static AudioListener calls and the sources, step the engine, then read playback
// positions or the recorded events. No listener is attached until a test calls Listen().
class AudioListenerTest : public ::testing::Test {
protected:
    // Declared ahead of the engine and the listener, so it is destroyed after both and the
    // callback has a vector to write to for as long as the listener exists.
    std::vector<std::string> heard;
    Engine engine;
    // 0.9 s is no multiple of the frame, so the end falls inside one: still playing at 0.75 after
    // three frames, past the end at 1.0 after four.
    std::shared_ptr<const AudioClip> clip = std::make_shared<AudioClip>("Click", 0.9f);

    // The default name shares the fixture's clip; another name gets a new clip of the same length,
    // so events can be told apart while the timing stays equal. Tests hold the returned reference
    // while they create more sources.
    AudioSource& MakeSource(const std::string& clipName = "Click") {
        auto& source = engine.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
        source.clip = clipName == "Click" ? clip : std::make_shared<AudioClip>(clipName, 0.9f);
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
    // Call this before the first sound that should be recorded; earlier plays leave no entry in
    // heard.
    void Listen() {
        listener = std::make_unique<testing_support::EngineListener>();
        listener->onSound = [this](AudioEvent event, const std::string& name) {
            // Whatever is not a Play is written down as a stop. The name is the clip's, since the
            // game objects are all called "speaker".
            heard.push_back((event == AudioEvent::Play ? "play " : "stop ") + name);
        };
    }
    // Must stay below the engine: members are destroyed in reverse order, so the listener goes
    // first, while its engine is still alive.
    std::unique_ptr<testing_support::EngineListener> listener;
};

TEST_F(AudioListenerTest, PauseHoldsPlayersWhereTheyAreAndResumeContinues) {
    AudioSource& source = MakeSource();
    source.Play();
    Frames(2);
    ASSERT_FLOAT_EQ(source.PlaybackTime(), 0.5f);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::Paused());
    Frames(4);
    EXPECT_TRUE(source.IsPlaying()) << "0.5 + 1.0 s would have passed the clip's end of 0.9 s";
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.5f);

    AudioListener::SetPause(false);
    EXPECT_FALSE(AudioListener::Paused());
    Frames(1);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.75f) << "resumed where it was";
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()) << "1.0 passes 0.9: the clip ends as it would have";
}

TEST_F(AudioListenerTest, WhatHappensWhilePausedWaitsForTheResume) {
    AudioSource& waiting = MakeSource();
    AudioSource& looping = MakeSource();
    looping.loop = true;
    looping.Play();
    // Run before the third source exists, so only the looping player has moved when the pause
    // begins.
    Frames(3); // 0.75 s in
    AudioSource& stopped = MakeSource();
    stopped.Play();

    AudioListener::SetPause(true);
    waiting.Play();
    stopped.Stop();
    // Without the pause these frames would carry the looping player from 0.75 to 1.5, which wraps
    // to 0.6.
    Frames(3);
    EXPECT_TRUE(waiting.IsPlaying()) << "a player started while paused counts as playing";
    EXPECT_FLOAT_EQ(waiting.PlaybackTime(), 0.0f) << "and waits at its start";
    EXPECT_FLOAT_EQ(looping.PlaybackTime(), 0.75f);
    EXPECT_FALSE(stopped.IsPlaying()) << "stopping works while paused";

    AudioListener::SetPause(false);
    Frames(1);
    EXPECT_FLOAT_EQ(waiting.PlaybackTime(), 0.25f);
    // A tolerance is needed because 0.9 has no exact binary form, so the wrapped position carries
    // a rounding error.
    EXPECT_NEAR(looping.PlaybackTime(), 0.1f, 1e-5f) << "1.0 - 0.9: wrapped as without a pause";
    EXPECT_FALSE(stopped.IsPlaying());
}

TEST_F(AudioListenerTest, PauseBelongsToTheEngineAndSurvivesAReload) {
    engine.GetSceneManager().Register("empty", [](platform::Scene&) {});
    // Gives the engine a registered scene that the later reload request can build again.
    engine.GetSceneManager().Load("empty");
    AudioListener::SetPause(true);
    engine.GetSceneManager().RequestReload();
    // The reload is only requested above; the frame gives the engine the chance to carry it out
    // before the check.
    Frames(1);
    EXPECT_TRUE(AudioListener::Paused()) << "a scene reload keeps the output paused";
    {
        // The static calls take no engine. While this second one lives they answer for it, and
        // after its scope closes they answer for the fixture's engine again, still paused.
        Engine other;
        EXPECT_FALSE(AudioListener::Paused()) << "a new engine starts unpaused";
    }
    EXPECT_TRUE(AudioListener::Paused());
}

TEST_F(AudioListenerTest, ListenersHearPlaysAndTheStopsThatSilenceAPlayer) {
    Listen();
    AudioSource& kick = MakeSource("Kick");
    AudioSource& tap = MakeSource("Tap");
    auto& none = engine.ActiveScene().CreateObject("empty").AddComponent<AudioSource>();

    kick.Play();
    kick.Play(); // a restart is another play
    tap.Stop();  // silent already: nothing to report
    none.Play(); // no clip, no sound
    kick.Stop();
    kick.Stop(); // stopped already
    tap.Play();
    Frames(4); // 1.0 s: Tap ends by itself, unreported
    EXPECT_FALSE(tap.IsPlaying());
    // Kick has to sound again here, or the deactivation below would have nothing to silence and no
    // stop to report.
    kick.Play();
    kick.GetGameObject().SetActive(false); // deactivating silences it
    tap.loop = true;
    tap.Play();
    AudioListener::SetPause(true);
    tap.GetGameObject().Destroy(); // destroyed at the end of the frame, while paused
    Frames(1);

    // Restarting Kick gives two plays with no stop between them. The last stop shows that
    // destroying a player reports it even under a pause.
    EXPECT_EQ(heard, (std::vector<std::string>{"play Kick", "play Kick", "stop Kick", "play Tap", "play Kick",
                                               "stop Kick", "play Tap", "stop Tap"}));
}

TEST_F(AudioListenerTest, EachEngineHasItsOwnListenersAndAGoneOneIsNotTold) {
    Listen();
    {
        Engine other;
        auto& elsewhere = other.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
        elsewhere.clip = clip;
        elsewhere.Play();
        elsewhere.Stop();
    }
    EXPECT_TRUE(heard.empty()) << "the other engine has no listener";

    // Destroying the listener detaches it from an engine that lives on, so the play and stop below
    // must pass without reaching the old callback.
    listener.reset();
    AudioSource& source = MakeSource();
    source.Play();
    source.Stop();
    EXPECT_TRUE(heard.empty());
}

} // namespace
