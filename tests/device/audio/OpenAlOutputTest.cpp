// Tests of OpenAlOutput through OpenAL Soft's wave-file backend: what the engine's players play is heard
// at the frames they play it, follows their volume, the global pause, stops and destruction, and with
// no device the game plays on silently after one info line.
#include "device/audio/OpenAlOutput.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"
#include "support/WaveBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using device::audio::OpenAlOutput;
using platform::AudioClip;
using platform::AudioSource;
using testing_support::WaveBackend;
using testing_support::WaveSamples;

namespace {

// Frames of 1/64 s keep the engine's sums of frame times exact.
constexpr float kFrame = 1.0f / 64.0f;
// The backend mixes in blocks of some tens of milliseconds, and on a busy machine a frame may come a little
// after its time on the device clock (never before): sounds are found within this.
constexpr double kTolerance = 0.1;

std::shared_ptr<const AudioClip> Tone(const std::string& name, float frequency, float length, bool loops) {
    platform::ClipRecipe recipe;
    recipe.frequency = frequency;
    recipe.endFrequency = frequency;
    recipe.attack = 0.002f;
    recipe.decay = 0.0f;
    recipe.sustain = 1.0f;
    recipe.release = loops ? 0.0f : 0.002f;
    recipe.gain = 0.5f;
    recipe.loops = loops;
    return std::make_shared<AudioClip>(name, length, recipe);
}

class OpenAlOutputTest : public ::testing::Test {
protected:
    // One file for the whole process, as OpenAL reads where to write once; each device rewrites it.
    static void SetUpTestSuite() {
        temp_ = std::make_unique<testing_support::TempFolder>("hemline-wave");
        backend_ = std::make_unique<WaveBackend>(*temp_);
    }
    static void TearDownTestSuite() {
        backend_.reset();
        temp_.reset();
    }
    static inline std::unique_ptr<testing_support::TempFolder> temp_;
    static inline std::unique_ptr<WaveBackend> backend_;

    platform::Engine engine;
    std::unique_ptr<OpenAlOutput> output;
    std::unique_ptr<WaveBackend::Pacer> pacer;
    int frames = 0;

    void SetUp() override {
        engine.GetAudioClips().Add(Tone("Beep", 880.0f, 0.2f, false));
        engine.GetAudioClips().Add(Tone("Hum", 440.0f, 0.25f, true));
        output = OpenAlOutput::Open(engine);
        ASSERT_TRUE(output->Audible()) << "the wave backend needs no sound card";
        output->Sync();
        output->AwaitClips();
        pacer = std::make_unique<WaveBackend::Pacer>(*output->Device());
    }

    AudioSource& Player(const std::string& clip) {
        auto& player = engine.ActiveScene().CreateObject(clip).AddComponent<AudioSource>();
        player.clip = engine.GetAudioClips().Find(clip);
        return player;
    }
    // Steps the engine's clock, each frame kept in step with the device's.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
            output->Sync();
            ++frames;
            ASSERT_TRUE(pacer->Await(static_cast<double>(frames) * kFrame)) << "the wave writer stopped";
        }
    }
    // Closes the device, which completes the file, and reads it.
    WaveSamples Heard() {
        pacer.reset();
        output.reset();
        return WaveSamples::Read(backend_->File());
    }
};

TEST_F(OpenAlOutputTest, ClipsAreHeardAsFarApartAsTheFramesTheyArePlayedIn) {
    AudioSource& beep = Player("Beep");
    AudioSource& hum = Player("Hum");
    Frames(32);
    beep.Play();
    Frames(64);
    hum.Play();
    Frames(32);
    hum.Stop();
    Frames(16);

    const WaveSamples heard = Heard();
    ASSERT_EQ(heard.sampleRate, WaveBackend::kSampleRate);
    const std::size_t first = heard.Onset();
    ASSERT_LT(first, heard.samples.size()) << "nothing was heard";
    EXPECT_NEAR(heard.Seconds(first), 0.5, 0.25) << "silence until the first play, half a second in";
    // The beep lasts 0.2 s; the hum comes one second after it.
    const std::size_t second = heard.Onset(first + heard.sampleRate / 2);
    ASSERT_LT(second, heard.samples.size()) << "the second clip was not heard";
    EXPECT_NEAR(heard.Seconds(second - first), 1.0, kTolerance);
    EXPECT_GT(heard.Level(first, 0.02, 0.18), 5000.0);
    EXPECT_LT(heard.Level(first, 0.25, 0.95), 50.0) << "the beep ends by itself";
    EXPECT_GT(heard.Level(second, 0.05, 0.45), 5000.0);
    EXPECT_LT(heard.Level(second, 0.5 + kTolerance, 0.75), 50.0) << "the hum stops when stopped";
}

TEST_F(OpenAlOutputTest, APlayerIsFollowedInItsVolumeThePauseAndItsDestruction) {
    AudioSource& hum = Player("Hum");
    hum.loop = true;
    Frames(16);
    hum.Play();
    Frames(32);
    hum.volume = 0.5f;
    Frames(32);
    platform::AudioListener::SetPause(true);
    Frames(32);
    platform::AudioListener::SetPause(false);
    Frames(32);
    hum.GetGameObject().Destroy();
    Frames(32);

    const WaveSamples heard = Heard();
    const std::size_t start = heard.Onset();
    ASSERT_LT(start, heard.samples.size()) << "nothing was heard";
    const double full = heard.Level(start, 0.05, 0.45);
    EXPECT_GT(full, 5000.0);
    EXPECT_NEAR(heard.Level(start, 0.5 + kTolerance, 0.95) / full, 0.5, 0.05) << "at half volume";
    EXPECT_LT(heard.Level(start, 1.0 + kTolerance, 1.5 - kTolerance), 50.0) << "paused";
    EXPECT_NEAR(heard.Level(start, 1.5 + kTolerance, 2.0 - kTolerance) / full, 0.5, 0.05) << "resumed";
    EXPECT_LT(heard.Level(start, 2.0 + kTolerance, 2.5), 50.0) << "silent once its player is destroyed";
}

// Lines the engine passes on, kept.
class LogLines final : public platform::EngineEvents {
public:
    bool OnLog(platform::LogLevel level, std::string_view message) override {
        lines.emplace_back(level, std::string(message));
        return true;
    }
    std::vector<std::pair<platform::LogLevel, std::string>> lines;
};

// A child process, as OpenAL reads its configuration once per process: with a wave file that can not be
// written, there is no device.
TEST(OpenAlOutputWithoutDevice, SaysSoOnceAndPlaysOnSilently) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing_support::TempFolder temp{"hemline-nowave"};
    EXPECT_EXIT(
        {
            testing_support::ScopedEnvironment drivers("ALSOFT_DRIVERS", "wave");
            testing_support::ScopedEnvironment conf(
                "ALSOFT_CONF",
                temp.Write("alsoft.conf", "[wave]\nfile = " + temp.Path() + "/missing/heard.wav\n"));
            platform::Engine engine;
            LogLines log;
            const platform::EventSubscription listening = engine.AddListener(log);
            engine.GetAudioClips().Add(Tone("Beep", 880.0f, 0.2f, false));
            auto output = OpenAlOutput::Open(engine);
            auto& player = engine.ActiveScene().CreateObject("speaker").AddComponent<AudioSource>();
            player.clip = engine.GetAudioClips().Find("Beep");
            player.Play();
            for (int i = 0; i < 30; ++i) {
                engine.Frame(kFrame);
                output->Sync();
            }
            const bool oneInfo = log.lines.size() == 1 && log.lines[0].first == platform::LogLevel::Info &&
                                 log.lines[0].second.starts_with("No sound: ");
            std::exit(!output->Audible() && oneInfo ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
