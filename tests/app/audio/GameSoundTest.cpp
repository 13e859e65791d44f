// The real game heard through OpenAL Soft's wave-file backend: the bot plays the shipped shop, and the
// file holds the "Theme" track from the moment it was played and each stage sound at the time the
// engine played it.
#include "app/Assets.h"
#include "app/GameData.h"
#include "app/autoplay/AutoplayPolicy.h"
#include "app/autoplay/Bot.h"
#include "device/audio/ClipSynth.h"
#include "device/audio/OpenAlOutput.h"
#include "game/GameTypes.h"
#include "game/core/SingletonScriptable.h"
#include "platform/audio/AudioClips.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"
#include "support/TempFolder.h"
#include "support/WaveBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using testing_support::WaveBackend;
using testing_support::WaveSamples;

namespace {

// The game's own frame rate.
constexpr float kFrame = 1.0f / 90.0f;
// Long enough for the first level's end: confetti and the level-complete fanfare.
constexpr double kSeconds = 8.0;
// The backend mixes in blocks of some tens of milliseconds, and on a busy machine a frame may come a little
// after its time on the device clock (never before): sounds are found within this.
constexpr double kTolerance = 0.1;

struct Played {
    std::string clip;
    double seconds;
};

// The samples of `heard` from `start` on with the track taken away, `gain` loud and looping.
std::vector<double> WithoutTrack(const WaveSamples& heard, std::size_t start,
                                 const std::vector<std::int16_t>& track, double gain) {
    std::vector<double> rest;
    for (std::size_t i = start; i < heard.samples.size(); ++i) {
        rest.push_back(heard.samples[i] - gain * track[(i - start) % track.size()]);
    }
    return rest;
}

// Where in `heard` the track starts: near `onset`, where the two match best.
std::size_t LineUp(const WaveSamples& heard, const std::vector<std::int16_t>& track, std::size_t onset) {
    const std::size_t window = 2 * static_cast<std::size_t>(heard.sampleRate);
    std::size_t start = onset;
    double best = -1.0;
    for (std::size_t at = onset > 400 ? onset - 400 : 0; at < onset + 50; ++at) {
        double match = 0.0;
        for (std::size_t i = 0; i < window; ++i) {
            match += static_cast<double>(heard.samples[at + i]) * track[i];
        }
        if (match > best) {
            best = match;
            start = at;
        }
    }
    return start;
}

// How loud the looping track is in `heard` over its first `count` samples from `start` (least squares).
double GainOf(const WaveSamples& heard, const std::vector<std::int16_t>& track, std::size_t start,
              std::size_t count) {
    double cross = 0.0;
    double own = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double sample = track[i % track.size()];
        cross += heard.samples[start + i] * sample;
        own += sample * sample;
    }
    return cross / own;
}

double Level(const std::vector<double>& samples, double rate, double from, double to) {
    const auto begin = std::min(samples.size(), static_cast<std::size_t>(from * rate));
    const auto end = std::min(samples.size(), static_cast<std::size_t>(to * rate));
    double squares = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        squares += samples[i] * samples[i];
    }
    return end > begin ? std::sqrt(squares / static_cast<double>(end - begin)) : 0.0;
}

TEST(GameSound, TheThemeAndTheStageSoundsAreHeardWhenTheEnginePlaysThem) {
    RegisterGameTypes();
    testing_support::TempFolder temp{"hemline-game-wave"};
    WaveBackend backend(temp);
    std::vector<Played> played;
    {
        platform::Engine engine(7);
        engine.SetStore(std::make_unique<platform::MemoryKeyValueStore>());
        testing_support::EngineListener listener;
        listener.onSound = [&](platform::AudioEvent event, const std::string& clip) {
            if (event == platform::AudioEvent::Play) {
                played.push_back({.clip = clip, .seconds = engine.GetTime().UnscaledTime()});
            }
        };
        // Listening before the scene loads, as the program does, so nothing played at its start is missed.
        auto output = device::audio::OpenAlOutput::Open(engine);
        ASSERT_TRUE(output->Audible());
        app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
        output->Sync();
        output->AwaitClips();
        // A little silence first, so the track's start stands out.
        ASSERT_TRUE(WaveBackend::Pacer(*output->Device()).Await(0.25));
        const WaveBackend::Pacer pacer(*output->Device());
        app::Bot bot(app::AutoplayPolicy(), std::nullopt, std::nullopt);
        for (int frame = 1; frame * static_cast<double>(kFrame) <= kSeconds; ++frame) {
            ASSERT_EQ(bot.BeforeFrame(), app::Bot::State::Playing) << bot.StallMessage();
            engine.Frame(kFrame);
            output->Sync();
            ASSERT_TRUE(pacer.Await(frame * static_cast<double>(kFrame)));
        }
        TARSEL::SingletonScriptableBase::BeginQuitting();
    }
    ASSERT_FALSE(played.empty());
    ASSERT_TRUE(played.front().clip.starts_with("Theme"))
        << "the music comes first, then " << played.size() - 1 << " more";
    std::vector<Played> effects(played.begin() + 1, played.end());
    ASSERT_GE(effects.size(), 2u) << "the first level ends with sounds";

    const WaveSamples heard = WaveSamples::Read(backend.File());
    ASSERT_EQ(heard.sampleRate, WaveBackend::kSampleRate);
    const std::size_t onset = heard.Onset(0, 300);
    ASSERT_LT(onset, heard.samples.size()) << "nothing was heard";
    EXPECT_GT(heard.Seconds(onset), 0.1) << "silence before the music";

    // The track as the synthesiser makes it, lined up where it matches the file best, at the loudness it has
    // there (the sound table's volume, as OpenAL mixed it) until the first stage sound.
    platform::AudioClips clips;
    clips.Load(app::Assets::Root() + "/sounds/sounds.json");
    const std::vector<std::int16_t> track =
        device::audio::ClipSynth::Synthesise(*clips.Find(played.front().clip)).samples;
    const std::size_t start = LineUp(heard, track, onset);
    const double first = effects.front().seconds - played.front().seconds;
    const double gain =
        GainOf(heard, track, start, static_cast<std::size_t>((first - 0.2) * heard.sampleRate));
    EXPECT_GT(gain, 0.05) << "the theme is heard";
    const std::vector<double> rest = WithoutTrack(heard, start, track, gain);
    const double rate = heard.sampleRate;
    const double music = heard.Level(start, 0.5, first - 0.2);
    EXPECT_LT(Level(rest, rate, 0.0, first - 0.2), 0.02 * music)
        << "until the first stage sound, only the theme";

    for (const Played& effect : effects) {
        SCOPED_TRACE(effect.clip + " at " + std::to_string(effect.seconds) + " s");
        const double at = effect.seconds - played.front().seconds;
        ASSERT_LT(at + 0.25, static_cast<double>(rest.size()) / rate) << "played before the run ended";
        EXPECT_GT(Level(rest, rate, at + kTolerance, at + 0.25), 0.1 * music) << "heard when played";
    }
    // Nothing before the first stage sound: it starts when the engine played it.
    std::size_t heardFirst = 0;
    while (heardFirst < rest.size() && std::fabs(rest[heardFirst]) < 0.1 * music) {
        ++heardFirst;
    }
    // Confetti pops scatter over a tenth of a second after their start.
    EXPECT_GT(static_cast<double>(heardFirst) / rate, first - kTolerance)
        << effects.front().clip << " not early";
    EXPECT_LT(static_cast<double>(heardFirst) / rate, first + kTolerance + 0.1)
        << effects.front().clip << " not late";
}

} // namespace
