/*
 * Renders a clip recipe to PCM samples by summing three layers: lead, chord pads and bass. Each
 * renderer divides the clip into equal slots and adds its notes to a Layer, which folds or cuts
 * what runs past the end. Render then mixes the layers, adds the echo, removes any constant offset
 * and limits the peaks, in that order, and Synthesise converts the result to 16 bits. The random
 * generators start from fixed seeds, not from the time.
 */
#include "device/audio/ClipSynth.h"

#include "device/audio/Echo.h"
#include "device/audio/Envelope.h"
#include "device/audio/HighPassFilter.h"
#include "device/audio/LowPassFilter.h"
#include "device/audio/Oscillator.h"
#include "device/audio/SynthRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace device::audio {
namespace {

using platform::ClipRecipe;

// Parameters that move slowly (glide, vibrato, filter cutoff) are worked out once per this many samples.
constexpr int kControlStep = 16;
// Where the soft limiter starts to bend, and the level it never reaches.
constexpr float kKnee = 0.5f;
constexpr float kCeiling = 0.95f;

// The frequency ratio of an interval: 12 gives 2, -24 gives 0.25.
float Semitones(float semitones) {
    return std::exp2(semitones / 12.0f);
}

// One layer of the mix: samples past the end fold back to the start when the clip loops, else are cut.
class Layer {
public:
    Layer(std::size_t count, bool circular) : samples_(count, 0.0f), circular_(circular) {}

    void Add(std::size_t index, float value) {
        if (index < samples_.size()) {
            samples_[index] += value;
        } else if (circular_) {
            // In a loop of 1000 samples, index 1005 adds to sample 5, and a tail longer than the
            // clip wraps more than once. The layer must not be empty here; Render returns before
            // making one of size 0.
            samples_[index % samples_.size()] += value;
        }
    }
    std::size_t Size() const { return samples_.size(); }
    std::vector<float>& Samples() { return samples_; }

private:
    std::vector<float> samples_;
    bool circular_;
};

// The slots of `count` equal parts of `total` samples: [start, end) of part `i`.
std::size_t SlotStart(std::size_t i, std::size_t count, std::size_t total) {
    // Each boundary is rounded from the total rather than summed from a rounded slot length, so
    // parts meet without gaps and the last ends exactly at `total`: 100 samples in 3 parts start
    // at 0, 33 and 67. `count` must not be 0.
    return static_cast<std::size_t>(
        std::llround(static_cast<double>(total) * static_cast<double>(i) / static_cast<double>(count)));
}

// Loudness that dips at random, grain by grain: the fibres of a tearing cloth.
class Crackle {
public:
    Crackle(float amount, float sampleRate, std::uint32_t seed)
        : amount_(amount), sampleRate_(sampleRate), random_(seed) {}

    float Next() {
        if (amount_ <= 0.0f) {
            return 1.0f;
        }
        if (left_ == 0) {
            // A new grain draws its length, then its level, and holds that level until the length
            // runs out. A draw of 0.5 gives 3.5 ms, about 168 samples at 48000 Hz; for the level,
            // 0.5 with an amount of 0.5 gives 0.5 squared, 0.25. A larger amount makes the dips
            // deeper.
            left_ = static_cast<int>(sampleRate_ * (0.001f + 0.005f * random_.Unit()));
            level_ = std::pow(random_.Unit(), amount_ * 4.0f);
        }
        --left_;
        return level_;
    }

private:
    float amount_;
    float sampleRate_;
    SynthRandom random_;
    int left_ = 0;
    float level_ = 1.0f;
};

// One voice of the lead: its oscillator and filters, and the modulators that run on from note to note.
class LeadVoice {
public:
    // The high-pass is built even for a recipe without one, so its cutoff is held to at least 1;
    // Play then skips it. The index in the seed gives each voice its own crackle.
    LeadVoice(const ClipRecipe& recipe, float rate, Oscillator oscillator, float vibrato, int index)
        : recipe_(recipe), rate_(rate), oscillator_(oscillator), filter_(rate),
          thinning_(std::max(recipe.highpass, 1.0f), rate),
          crackle_(recipe.crackle, rate, 0x2000u + static_cast<std::uint32_t>(index)), vibrato_(vibrato) {}

    // One note of `gate` samples at `base` Hz, into the layer from `at`; `start` places it in the clip.
    void Play(float base, std::size_t start, std::size_t at, std::size_t gate, float scale, Layer& layer) {
        const ClipRecipe& recipe = recipe_;
        // Taking the logarithm makes the glide move by equal ratios: from 440 to 880 Hz it stands
        // at about 622 halfway. Both frequencies must be above 0.
        const float glide = std::log(recipe.endFrequency / recipe.frequency);
        const bool shaped = recipe.cutoff > 0.0f;
        const Envelope envelope(recipe.attack, recipe.decay, recipe.sustain, recipe.release,
                                static_cast<float>(gate) / rate_);
        float frequency = base;
        for (std::size_t s = 0; s < gate; ++s) {
            const float level = envelope.At(static_cast<float>(s) / rate_);
            // The first sample of a note always passes here, so the pitch and filter are set
            // before they are used.
            if (s % kControlStep == 0) {
                // Progress runs over the whole clip, not the note, so the glide continues from
                // note to note. It counts from `start`, which leaves the voice's random delay out
                // of the pitch.
                const float progress = static_cast<float>(start + s) / static_cast<float>(layer.Size());
                frequency = base * std::exp(glide * progress) * Wobble();
                if (shaped) {
                    filter_.Tune(recipe.cutoff + recipe.filterEnvelope * level, recipe.resonance);
                }
            }
            vibrato_ += recipe.vibrato.rate / rate_;
            float sample = oscillator_.Next(frequency, Shift(frequency, level)) * level * crackle_.Next();
            if (shaped) {
                sample = filter_.Process(sample);
            }
            if (recipe.highpass > 0.0f) {
                sample = thinning_.Process(sample);
            }
            layer.Add(at + s, sample * scale);
        }
        // The phase is counted in cycles. Dropping the whole ones keeps the number small and
        // precise, while the fraction carries the vibrato into the next note without a jump.
        vibrato_ -= std::floor(vibrato_);
    }

private:
    float Wobble() const {
        // Depth is in cents, 1200 to the octave: a depth of 50 raises the pitch by about 2.9
        // percent when the sine is at 1.
        return recipe_.vibrato.depth > 0.0f
                   ? std::exp2(recipe_.vibrato.depth / 1200.0f * Oscillator::Sine(vibrato_))
                   : 1.0f;
    }

    // The frequency modulator's push on the phase, in cycles (its index is in radians).
    float Shift(float frequency, float level) {
        if (recipe_.fm.depth <= 0.0f) {
            return 0.0f;
        }
        // Scaling by the envelope level makes the modulation fade with the note. At full level a
        // depth of pi pushes the phase by up to half a cycle.
        const float shift =
            recipe_.fm.depth * level * Oscillator::Sine(modulator_) / (2.0f * std::numbers::pi_v<float>);
        modulator_ += frequency * recipe_.fm.ratio / rate_;
        modulator_ -= std::floor(modulator_);
        return shift;
    }

    // Held by reference, so the recipe must outlive the voice.
    const ClipRecipe& recipe_;
    float rate_;
    Oscillator oscillator_;
    LowPassFilter filter_;
    HighPassFilter thinning_;
    Crackle crackle_;
    float modulator_ = 0.0f;
    float vibrato_;
};

void RenderLead(const ClipRecipe& recipe, float rate, Layer& layer) {
    const std::size_t total = layer.Size();
    const std::size_t notes = std::max<std::size_t>(1, recipe.notes.size());
    const int voices = std::max(1, recipe.voices);
    const float voiceScale = 1.0f / std::sqrt(static_cast<float>(voices));
    // One generator serves all voices in a fixed order: start phase, vibrato phase, then a delay
    // for each note. Adding or moving a draw changes all the values after it.
    SynthRandom random(0x5eed1234u);
    for (int v = 0; v < voices; ++v) {
        // Spreads the voices evenly from -0.5 to 0.5: three voices with a detune of 20 lie at -10,
        // 0 and 10 cents. A single voice stays in tune, and the test also avoids dividing by zero.
        const float spread =
            voices > 1 ? static_cast<float>(v) / static_cast<float>(voices - 1) - 0.5f : 0.0f;
        const float detune = std::exp2(recipe.detune * spread / 1200.0f);
        const Oscillator oscillator(recipe.wave, rate, random.Unit(),
                                    0x1000u + static_cast<std::uint32_t>(v) * 7919u);
        LeadVoice voice(recipe, rate, oscillator, random.Unit(), v);
        for (std::size_t i = 0; i < notes; ++i) {
            const std::size_t start = SlotStart(i, notes, total);
            const std::size_t end = SlotStart(i + 1, notes, total);
            // A note length above 1 overlaps the next note: 1.5 on a slot of 1000 samples plays
            // 1500. At least one sample is kept for very short slots.
            const auto gate = std::max<std::size_t>(
                1,
                static_cast<std::size_t>(std::lround(static_cast<float>(end - start) * recipe.noteLength)));
            // The recipe's spread is in seconds: 0.02 with a draw of 0.5 starts the note 480
            // samples late at 48000 Hz.
            const auto late = static_cast<std::size_t>(std::lround(random.Unit() * recipe.spread * rate));
            const float base =
                recipe.frequency * detune * Semitones(recipe.notes.empty() ? 0.0f : recipe.notes[i]);
            voice.Play(base, start, start + late, gate, voiceScale, layer);
        }
    }
}

// Soft pads: two slightly detuned, filtered sawtooths per chord note, swelling in and fading out over the
// start of the next chord.
void RenderPads(const ClipRecipe& recipe, float rate, Layer& layer) {
    const std::size_t total = layer.Size();
    const std::size_t chords = recipe.chords.size();
    SynthRandom random(0xc0ffee11u);
    for (std::size_t c = 0; c < chords; ++c) {
        const std::size_t start = SlotStart(c, chords, total);
        const float slot = static_cast<float>(SlotStart(c + 1, chords, total) - start) / rate;
        // The swell and the fade scale with short slots and are capped on long ones. A slot of 2 s
        // gets 0.6 s of attack and 0.8 s of release and sounds for 2.8 s. The last chord's extra
        // 0.8 s folds into the start of a loop, or is cut.
        const float attack = std::min(0.4f * slot, 0.6f);
        const float release = std::min(0.5f * slot, 0.8f);
        const Envelope envelope(attack, 0.0f, 1.0f, release, slot + release);
        const auto length = static_cast<std::size_t>((slot + release) * rate);
        const std::vector<float>& chord = recipe.chords[c];
        // Each note has two oscillators, so a triad sums six and is scaled by about 0.41. The
        // lower bound of 1 avoids a division by zero for an empty chord, which is a rest.
        const float scale =
            1.0f / std::sqrt(2.0f * static_cast<float>(std::max<std::size_t>(1, chord.size())));
        for (float semitones : chord) {
            for (float cents : {-7.0f, 7.0f}) {
                const float frequency = recipe.frequency * Semitones(semitones) * std::exp2(cents / 1200.0f);
                Oscillator oscillator(platform::Waveform::Sawtooth, rate, random.Unit(), 1);
                LowPassFilter filter(rate);
                // The cutoff follows the pitch up to a limit: 220 Hz gives 1100, while 440 Hz is
                // held at 1400.
                filter.Tune(std::min(1400.0f, frequency * 5.0f), 0.1f);
                for (std::size_t s = 0; s < length; ++s) {
                    const float sample = filter.Process(oscillator.Next(frequency));
                    layer.Add(start + s, sample * envelope.At(static_cast<float>(s) / rate) * scale);
                }
            }
        }
    }
}

// A round plucked bass two octaves below the clip's frequency, warmed by a touch of saturation.
void RenderBass(const ClipRecipe& recipe, float rate, Layer& layer) {
    const std::size_t total = layer.Size();
    const std::size_t notes = recipe.bass.size();
    for (std::size_t i = 0; i < notes; ++i) {
        const std::size_t start = SlotStart(i, notes, total);
        const std::size_t end = SlotStart(i + 1, notes, total);
        const float slot = static_cast<float>(end - start) / rate;
        // The release takes at most half the slot, so a short 0.2 s note fades over 0.1 s. Bass
        // notes end with their slot and do not reach past the clip.
        const Envelope envelope(0.01f, 0.3f, 0.55f, std::min(0.15f, 0.5f * slot), slot);
        const float frequency = recipe.frequency * Semitones(recipe.bass[i] - 24.0f);
        Oscillator oscillator(platform::Waveform::Sine, rate, 0.0f, 1);
        for (std::size_t s = 0; s < end - start; ++s) {
            const float tone = oscillator.Next(frequency);
            // Subtracting part of the cube rounds the peaks, and dividing by 0.85 brings a
            // full-scale tone back to 1. A tone of 0.5 comes out at about 0.57.
            const float warm = (tone - 0.15f * tone * tone * tone) / 0.85f;
            layer.Add(start + s, warm * envelope.At(static_cast<float>(s) / rate));
        }
    }
}

// Bends peaks above the knee smoothly towards the ceiling, so nothing ever clips.
float Limit(float sample) {
    const float size = std::fabs(sample);
    if (size <= kKnee) {
        return sample;
    }
    // Dividing by the room inside tanh and multiplying outside gives the curve a slope of 1 at the
    // knee, so it joins the straight part without a corner. A sample of 1.0 comes out at about
    // 0.86, and -1.0 at -0.86.
    const float room = kCeiling - kKnee;
    return std::copysign(kKnee + room * std::tanh((size - kKnee) / room), sample);
}

} // namespace

std::size_t ClipSynth::SampleCount(float lengthSeconds, int sampleRate) {
    return static_cast<std::size_t>(std::llround(static_cast<double>(lengthSeconds) * sampleRate));
}

std::vector<float> ClipSynth::Render(const ClipRecipe& recipe, float lengthSeconds, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    const std::size_t count = SampleCount(lengthSeconds, sampleRate);
    // The layers wrap by the sample count and the loop average divides by it, so an empty clip
    // must leave here.
    if (count == 0) {
        return {};
    }
    Layer lead(count, recipe.loops);
    RenderLead(recipe, rate, lead);
    Layer pads(count, recipe.loops);
    RenderPads(recipe, rate, pads);
    Layer bass(count, recipe.loops);
    RenderBass(recipe, rate, bass);

    std::vector<float> mix(count);
    for (std::size_t n = 0; n < count; ++n) {
        mix[n] = recipe.gain * (lead.Samples()[n] + recipe.chordGain * pads.Samples()[n] +
                                recipe.bassGain * bass.Samples()[n]);
    }
    // The echo comes before the offset removal and the limiter, so that both also act on what it
    // adds.
    Echo::Apply(recipe.echo, rate, recipe.loops, mix);

    if (recipe.loops) {
        // A loop has no start to settle from: take its average away.
        double sum = 0.0;
        for (float sample : mix) {
            sum += sample;
        }
        // Subtracting one value everywhere leaves the step from the last sample to the first
        // unchanged, so the loop point is not disturbed.
        const auto mean = static_cast<float>(sum / static_cast<double>(count));
        for (float& sample : mix) {
            sample -= mean;
        }
    } else {
        // A clip played once starts from silence, so a 20 Hz high-pass, below the range of
        // hearing, can remove the offset as it goes.
        HighPassFilter blocker(20.0f, rate);
        for (float& sample : mix) {
            sample = blocker.Process(sample);
        }
        // Whatever was cut off at the end fades out instead of stopping with a click.
        const std::size_t fade = std::min(count, static_cast<std::size_t>(0.004f * rate));
        // Runs backwards from the end: the last sample is multiplied by 0, and at 48000 Hz the
        // fade spans 192 samples. The bound by `count` keeps the index in range for shorter clips.
        for (std::size_t i = 0; i < fade; ++i) {
            mix[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
    }
    // Limiting comes last because the mix gain and the echo can both raise peaks.
    for (float& sample : mix) {
        sample = Limit(sample);
    }
    return mix;
}

PcmSound ClipSynth::Synthesise(const platform::AudioClip& clip, int sampleRate) {
    PcmSound sound;
    sound.sampleRate = sampleRate;
    const std::vector<float> mix = Render(clip.Recipe(), clip.Length(), sampleRate);
    sound.samples.reserve(mix.size());
    for (float sample : mix) {
        // Render keeps samples within 0.95 either way, so the largest value is 31129 and fits in
        // 16 bits. A step added between the limiter and this line must keep that bound.
        sound.samples.push_back(static_cast<std::int16_t>(std::lround(sample * 32767.0f)));
    }
    return sound;
}

} // namespace device::audio
