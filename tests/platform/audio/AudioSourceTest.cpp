// Tests of AudioSource: play and stop, the end of a clip at different pitches, looping, unscaled time,
// playOnAwake and copies.
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using platform::AudioClip;
using platform::AudioSource;
using platform::Engine;
using platform::GameObject;
using platform::Scene;

namespace {

// Frames of a quarter second keep the sums of frame times exact in binary.
constexpr float kFrame = 0.25f;

// Fixture with one engine, its active scene and a clip shared by the sources. Playback moves only
// when a test calls Frames(), so every expected position is a number of quarter-second steps times
// the pitch, cut or wrapped at 0.9 s.
class AudioSourceTest : public ::testing::Test {
protected:
    Engine engine;
    // Bound from the engine, so it has to be declared after it: members are initialised in
    // declaration order.
    Scene& scene = engine.ActiveScene();
    std::shared_ptr<const AudioClip> clip = std::make_shared<AudioClip>("Click", 0.9f);

    // Leaves everything but the clip at its default, so a test sets pitch, loop and the like
    // itself before it calls Play().
    AudioSource& MakeSource() {
        AudioSource& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
        source.clip = clip;
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
        }
    }
};

TEST_F(AudioSourceTest, ClipKnowsItsNameAndLength) {
    EXPECT_EQ(clip->Name(), "Click");
    EXPECT_FLOAT_EQ(clip->Length(), 0.9f);
}

TEST_F(AudioSourceTest, PlayStartsFromTheStartEvenWhenPlayingAndStopRewinds) {
    AudioSource& source = MakeSource();
    EXPECT_FALSE(source.IsPlaying()) << "playOnAwake is off by default";

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.5f);

    // Called at 0.5 s, in the middle of the clip, so a Play() that was ignored or merely resumed
    // would show up as a position other than 0.
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f) << "a second Play restarts the clip";
    Frames(1);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.25f);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f) << "a stopped source does not advance";
}

TEST_F(AudioSourceTest, WithoutAClipPlayDoesNothing) {
    // Built by hand because MakeSource() would give it a clip.
    AudioSource& source = scene.CreateObject("mute").AddComponent<AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.0f);
}

TEST_F(AudioSourceTest, PlaybackAdvancesByFrameTimeTimesPitchAndEndsOrWraps) {
    // Clip length 0.9 s, frames of 0.25 s: the clip position after n frames is n * 0.25 * pitch, less
    // whole clip lengths when looping.
    struct Case {
        float pitch;
        bool loop = false;
        int frames;
        // A row that leaves this out expects the clip to have ended, and an ended clip is back at
        // time 0.
        bool playing = false;
        float time;
    };
    // Designated initialisers must follow the order of the fields. A looping row wraps along the
    // way: at pitch 2 the positions are 0.5, 0.1, 0.6 and 0.2 after one to four frames.
    const std::vector<Case> cases = {
        {.pitch = 1.0f, .frames = 3, .playing = true, .time = 0.75f},
        {.pitch = 1.0f, .frames = 4, .time = 0.0f}, // 1.0 passes 0.9
        {.pitch = 2.0f, .frames = 1, .playing = true, .time = 0.5f},
        {.pitch = 2.0f, .frames = 2, .time = 0.0f}, // twice as fast
        {.pitch = 0.5f, .frames = 7, .playing = true, .time = 0.875f},
        {.pitch = 0.5f, .frames = 8, .time = 0.0f},                                // half as fast
        {.pitch = 1.0f, .loop = true, .frames = 4, .playing = true, .time = 0.1f}, // 1.0 - 0.9
        {.pitch = 1.0f, .loop = true, .frames = 8, .playing = true, .time = 0.2f}, // 2.0 - 2 * 0.9
        {.pitch = 2.0f, .loop = true, .frames = 2, .playing = true, .time = 0.1f}, // 1.0 - 0.9
        {.pitch = 2.0f, .loop = true, .frames = 4, .playing = true, .time = 0.2f}, // 2.0 - 2 * 0.9
    };
    for (const Case& c : cases) {
        // Names the failing row, since all of them share the same two checks.
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + (c.loop ? " looping" : "") + ", frames " +
                     std::to_string(c.frames));
        AudioSource& source = MakeSource();
        source.pitch = c.pitch;
        source.loop = c.loop;
        source.Play();
        Frames(c.frames);
        EXPECT_EQ(source.IsPlaying(), c.playing);
        // Wrapped positions come from subtracting 0.9, which is not exact in binary, hence the
        // tolerance.
        EXPECT_NEAR(source.PlaybackTime(), c.time, 1e-5f);
        // Removed at once, so the next row does not step the sources of earlier rows along with
        // its own.
        source.GetGameObject().DestroyImmediate();
    }
}

TEST_F(AudioSourceTest, PlaybackRunsOnUnscaledTime) {
    AudioSource& source = MakeSource();
    source.Play();
    // With this scale the scaled frame time is 0, so a source that followed it would stay at 0
    // however many frames run.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.PlaybackTime(), 0.5f) << "a time scale of 0 must not hold the sound";
    Frames(2);
    EXPECT_FALSE(source.IsPlaying()) << "and the clip still ends after 0.9 s of real time";
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenTheSourceIsEnabledAndDeactivatingSilencesIt) {
    GameObject& object = scene.CreateObject("jukebox");
    // Inactive while the components are set up, so the clip and playOnAwake are in place before
    // the sources are first enabled.
    object.SetActive(false);
    AudioSource& eager = object.AddComponent<AudioSource>();
    eager.clip = clip;
    eager.playOnAwake = true;
    // Differs from the first source only in playOnAwake, which shows that enabling alone starts
    // nothing.
    AudioSource& quiet = object.AddComponent<AudioSource>();
    quiet.clip = clip;

    EXPECT_FALSE(eager.IsPlaying()) << "nothing plays on an inactive object";
    object.SetActive(true);
    EXPECT_TRUE(eager.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());

    // Moves the source to 0.25 s, so that the 0 checked after the second activation proves a
    // restart and not a continuation.
    Frames(1);
    object.SetActive(false);
    EXPECT_FALSE(eager.IsPlaying());
    object.SetActive(true);
    EXPECT_TRUE(eager.IsPlaying());
    EXPECT_FLOAT_EQ(eager.PlaybackTime(), 0.0f) << "enabling again plays from the start";

    // Here the object stays active and only the component is switched off, which must silence it
    // too.
    eager.SetEnabled(false);
    EXPECT_FALSE(eager.IsPlaying());
}

TEST_F(AudioSourceTest, ACopyKeepsTheSettingsAndStartsSilent) {
    AudioSource& original = MakeSource();
    original.volume = 0.4f;
    original.pitch = 1.5f;
    original.loop = true;
    original.Play();
    // Takes the original to 0.25 * 1.5 = 0.375 s, so a copy that took over the playback state
    // would be playing and away from 0.
    Frames(1);

    GameObject& copy = scene.Instantiate(original.GetGameObject());
    AudioSource* source = copy.GetComponent<AudioSource>();
    // Asserted and not just expected, because the lines below dereference the pointer.
    ASSERT_NE(source, nullptr);
    // Compares the pointers: the copy shares the clip object and does not get a clip of its own.
    EXPECT_EQ(source->clip, clip);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    EXPECT_TRUE(original.IsPlaying()) << "copying leaves the original playing";
}

} // namespace
