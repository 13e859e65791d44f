// AudioClip: a named sound of a known length, and the recipe its samples are made from.
//
// The game ships no sound files: the device synthesises each clip from its recipe. The engine layer only
// needs the name (for the trace) and the length (to know when playback ends).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

// A second sine that bends the tone's phase (frequency modulation): `ratio` times the tone's frequency,
// `depth` the modulation index at full envelope level (0 is no modulation; 1 to 3 sounds like a bell).
struct FmRecipe {
    float ratio = 1.0f;
    float depth = 0.0f;
};

// A slow wobble of the pitch: `rate` times a second, `depth` cents either way.
struct VibratoRecipe {
    float rate = 5.0f;
    float depth = 0.0f;
};

// Repeats of the sound `delay` seconds apart, each `feedback` times the one before, mixed in at `mix`.
struct EchoRecipe {
    float delay = 0.25f;
    float feedback = 0.0f;
    float mix = 0.0f;
};

// A tone (or noise) gliding from `frequency` to `endFrequency` over the clip, shaped by an
// attack-decay-sustain-release envelope and scaled by `gain`. With `notes` the clip is a tune instead:
// each note is a number of semitones above `frequency`, all notes share the clip's length equally, and
// each note gets the whole envelope. Noise draws a new random value `frequency` times a second.
//
// The rest colours the sound; every default leaves it plain. Music adds `chords` (soft pads, semitones
// above `frequency`) and a `bass` line (semitones above `frequency` two octaves down), each sharing the
// clip's length equally like the notes.
struct ClipRecipe {
    Waveform wave = Waveform::Sine;
    float frequency = 440.0f;
    float endFrequency = 440.0f;
    // Seconds to full level, then seconds down to the sustain level.
    float attack = 0.01f;
    float decay = 0.05f;
    // Level held after the decay, 0 to 1.
    float sustain = 0.8f;
    // Seconds of fading out at the end of the clip (or of each note).
    float release = 0.1f;
    float gain = 1.0f;
    std::vector<float> notes;

    // Low-pass cutoff in hertz (0: none), opened by `filterEnvelope` more hertz at full envelope level,
    // with `resonance` from 0 (gentle) to 1 (ringing) at the cutoff.
    float cutoff = 0.0f;
    float filterEnvelope = 0.0f;
    float resonance = 0.0f;
    // High-pass cutoff in hertz (0: none): thins noise into hiss and taps.
    float highpass = 0.0f;
    // Copies of the tone played together, spread over `detune` cents from lowest to highest; for noise,
    // each copy is its own noise and starts each note up to `spread` seconds late (a crowd clapping).
    int voices = 1;
    float detune = 0.0f;
    float spread = 0.0f;
    FmRecipe fm;
    VibratoRecipe vibrato;
    // How much of its share of the clip each note sounds, above 0 up to 1.
    float noteLength = 1.0f;
    // Random dips in loudness, 0 (none) to 1 (sparse crackles): fabric fibres giving way.
    float crackle = 0.0f;
    EchoRecipe echo;
    std::vector<std::vector<float>> chords;
    std::vector<float> bass;
    float chordGain = 0.3f;
    float bassGain = 0.5f;
    // Made to repeat: what rings past the end (echoes, pads) comes back at the start, so the seam is
    // seamless.
    bool loops = false;
};

class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds, ClipRecipe recipe = {})
        : name_(std::move(name)), length_(lengthSeconds), recipe_(std::move(recipe)) {}

    const std::string& Name() const { return name_; }
    // Seconds of playback at pitch 1.
    float Length() const { return length_; }
    const ClipRecipe& Recipe() const { return recipe_; }

private:
    std::string name_;
    float length_;
    ClipRecipe recipe_;
};

} // namespace platform
