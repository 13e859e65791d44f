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

// A tone (or noise) gliding from `frequency` to `endFrequency` over the clip, shaped by an
// attack-decay-sustain-release envelope and scaled by `gain`. With `notes` the clip is a tune instead:
// each note is a number of semitones above `frequency`, all notes share the clip's length equally, and
// each note gets the whole envelope. Noise draws a new random value `frequency` times a second.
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
