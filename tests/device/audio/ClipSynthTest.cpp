// Tests of ClipSynth on the shipped recipes: every clip is heard, is exactly its length, never clips,
// sounds roughly like what it names, and the music joins its own start without a click.
#include "device/audio/ClipSynth.h"
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using device::audio::ClipSynth;
using device::audio::PcmSound;

namespace {

struct Measure {
    int peak = 0;
    double rms = 0.0;
    // Sign changes a second: a rough brightness, high for hiss and noise, low for a thump.
    double crossings = 0.0;
};

Measure MeasureOf(const PcmSound& sound) {
    Measure measure;
    double squares = 0.0;
    int changes = 0;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        const int sample = sound.samples[i];
        measure.peak = std::max(measure.peak, std::abs(sample));
        squares += static_cast<double>(sample) * sample;
        if (i > 0 && (sample >= 0) != (sound.samples[i - 1] >= 0)) {
            ++changes;
        }
    }
    const auto count = static_cast<double>(sound.samples.size());
    measure.rms = std::sqrt(squares / count);
    measure.crossings = changes / (count / sound.sampleRate);
    return measure;
}

// The biggest step between neighbouring samples among the `count` after `from`.
int LargestStep(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
    int largest = 0;
    for (std::size_t i = from + 1; i < from + count; ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

class ClipSynthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        clips_.Load(std::string(HEMLINE_ASSETS_DIR) + "/sounds/sounds.json");
        for (const std::string& name : clips_.Names()) {
            sounds_[name] = ClipSynth::Synthesise(*clips_.Find(name));
        }
    }

    static inline platform::AudioClips clips_;
    static inline std::map<std::string, PcmSound> sounds_;
};

TEST_F(ClipSynthTest, EveryShippedClipIsHeardForExactlyItsLengthWithoutClipping) {
    ASSERT_GE(sounds_.size(), 19u);
    for (const auto& [name, sound] : sounds_) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sound.sampleRate, ClipSynth::kSampleRate);
        EXPECT_EQ(sound.samples.size(), static_cast<std::size_t>(std::llround(clips_.Find(name)->Length() *
                                                                              ClipSynth::kSampleRate)));
        const Measure measure = MeasureOf(sound);
        EXPECT_GT(measure.rms, 600.0) << "heard: louder than about -35 dB";
        EXPECT_LT(measure.peak, 32000) << "below full scale";
        if (!clips_.Find(name)->Recipe().loops) {
            EXPECT_LT(std::abs(sound.samples.back()), 200) << "a clip ends near silence, not with a click";
        }
    }
}

TEST_F(ClipSynthTest, EachClipSoundsRoughlyLikeWhatItNames) {
    struct Case {
        std::string name;
        double minCrossings;
        double maxCrossings;
        // Peak over RMS: music flows evenly, claps and pops come in bursts.
        double minCrest;
        double maxCrest;
    };
    const std::vector<Case> cases = {
        {.name = "ClothTear", .minCrossings = 2000, .maxCrossings = 20000, .minCrest = 4, .maxCrest = 30},
        {.name = "Clapping", .minCrossings = 1500, .maxCrossings = 20000, .minCrest = 5, .maxCrest = 30},
        {.name = "Confetti", .minCrossings = 2000, .maxCrossings = 20000, .minCrest = 5, .maxCrest = 30},
        {.name = "Scissor", .minCrossings = 1500, .maxCrossings = 20000, .minCrest = 5, .maxCrest = 30},
        {.name = "Kick", .minCrossings = 0, .maxCrossings = 400, .minCrest = 1, .maxCrest = 8},
        {.name = "Button", .minCrossings = 500, .maxCrossings = 4000, .minCrest = 1, .maxCrest = 8},
        {.name = "ThemeMorning", .minCrossings = 300, .maxCrossings = 1500, .minCrest = 1, .maxCrest = 6},
        {.name = "ThemeBoutique", .minCrossings = 300, .maxCrossings = 1500, .minCrest = 1, .maxCrest = 6},
        {.name = "ThemeSwing", .minCrossings = 300, .maxCrossings = 1500, .minCrest = 1, .maxCrest = 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sounds_.contains(c.name));
        const Measure measure = MeasureOf(sounds_.at(c.name));
        EXPECT_GE(measure.crossings, c.minCrossings);
        EXPECT_LE(measure.crossings, c.maxCrossings);
        EXPECT_GE(measure.peak / measure.rms, c.minCrest);
        EXPECT_LE(measure.peak / measure.rms, c.maxCrest);
    }
}

TEST_F(ClipSynthTest, TheMusicLoopsAndJoinsItsStartWithoutAClick) {
    int tracks = 0;
    for (const auto& [name, sound] : sounds_) {
        if (!name.starts_with("Theme")) {
            continue;
        }
        SCOPED_TRACE(name);
        ++tracks;
        EXPECT_TRUE(clips_.Find(name)->Recipe().loops);
        const std::vector<std::int16_t>& samples = sound.samples;
        // 10 ms either side of the seam.
        const std::size_t window = 441;
        const int nearSeam =
            std::max(LargestStep(samples, 0, window), LargestStep(samples, samples.size() - window, window));
        const int seam = std::abs(samples.front() - samples.back());
        EXPECT_LE(seam, nearSeam) << "the step across the seam is no bigger than those beside it";
        // Music goes on through the seam instead of fading out and in.
        const Measure end =
            MeasureOf({.sampleRate = sound.sampleRate, .samples = {samples.end() - window, samples.end()}});
        EXPECT_GT(end.rms, 300.0);
    }
    EXPECT_EQ(tracks, 3);
}

TEST(ClipSynth, TheSameRecipeMakesTheSameSamplesAndItsVoicesChangeThem) {
    platform::ClipRecipe recipe;
    recipe.wave = platform::Waveform::Sawtooth;
    recipe.frequency = 220.0f;
    recipe.cutoff = 900.0f;
    const platform::AudioClip plain("Hum", 0.5f, recipe);
    recipe.voices = 3;
    recipe.detune = 20.0f;
    const platform::AudioClip chorus("Hum", 0.5f, recipe);

    EXPECT_EQ(ClipSynth::Synthesise(plain).samples, ClipSynth::Synthesise(plain).samples);
    EXPECT_NE(ClipSynth::Synthesise(plain).samples, ClipSynth::Synthesise(chorus).samples);
}

TEST(ClipSynth, ALoopingRecipeFoldsWhatRingsPastItsEndOntoItsStart) {
    // A blip of a lead over one pad chord, whose fade-out runs half a second past the clip's end.
    platform::ClipRecipe recipe;
    recipe.decay = 0.01f;
    recipe.sustain = 0.0f;
    recipe.chords = {{0.0f}};
    recipe.chordGain = 1.0f;
    recipe.gain = 0.5f;
    recipe.loops = true;
    const std::vector<float> looped = ClipSynth::Render(recipe, 1.0f, 8000);
    recipe.loops = false;
    const std::vector<float> once = ClipSynth::Render(recipe, 1.0f, 8000);

    auto level = [](const std::vector<float>& samples, std::size_t from, std::size_t count) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + count; ++i) {
            sum += std::fabs(samples[i]);
        }
        return sum / static_cast<double>(count);
    };
    ASSERT_EQ(looped.size(), 8000u);
    EXPECT_GT(level(looped, 200, 400), 2.0 * level(once, 200, 400)) << "the loop starts with its own tail";
    EXPECT_GT(level(looped, 7600, 400), 0.05) << "and sounds on up to its end";
}

} // namespace

// A clip list's numbers have no upper bound: a note 1,514 semitones up is a pitch past what a float holds,
// and its modulation and phase are no numbers any more. Found by the sound recipes' fuzz target.
TEST(ClipSynth, ARecipePitchedPastInfinityStillMakesSamplesInRange) {
    platform::ClipRecipe recipe;
    recipe.notes = {1514.0f};
    recipe.fm.depth = 8.0f;
    const std::vector<float> samples = ClipSynth::Render(recipe, 0.5f, 8000);

    ASSERT_EQ(samples.size(), 4000u);
    for (const float sample : samples) {
        ASSERT_TRUE(std::isfinite(sample));
        ASSERT_LE(std::fabs(sample), 1.0f);
    }
}
