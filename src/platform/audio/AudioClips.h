// AudioClips: the game's sound clips by name, read from a clip list, and the scene-file codec that
// writes a clip field as the clip's name.
//
//   { "clips": [ { "name": "Confetti", "length": 1.2, "wave": "noise", "frequency": 6000,
//                  "endFrequency": 1500, "attack": 0.005, "decay": 0.3, "sustain": 0.25,
//                  "release": 0.6, "gain": 0.7 },
//                { "name": "Theme1", "length": 16, "wave": "triangle", "frequency": 262,
//                  "notes": [0, 4, 7, 12, 7, 4, 0, 4] } ] }
//
// "name" (unique) and "length" (seconds) are required; the rest is the ClipRecipe and takes its
// defaults, except "endFrequency", which defaults to "frequency" (no glide). "wave" is one of sine,
// square, triangle, sawtooth, noise. The colour of a sound: "cutoff", "filterEnvelope", "resonance",
// "highpass", "voices", "detune", "spread", "noteLength", "crackle" and the groups "fm" {ratio, depth},
// "vibrato" {rate, depth} and "echo" {delay, feedback, mix}; music adds "chords" (arrays of semitones),
// "bass", "chordGain", "bassGain" and "loops". Each engine has its own clips (AudioClips::Main()), so
// scene files read while it runs find them by name.
//
// A clip is rendered whole, so its times and its notes size the memory and the work it takes: a clip
// lasts at most kLongestClip seconds, the shape of a note (attack, decay, release, spread) and the echo's
// delay at most kLongestTouch, and a list of notes (notes, bass, chords) holds at most kMostNotes, a chord
// at most kMostChordNotes. The shipped sounds: 19.2 s at most, 0.45 s, 32 notes and 4.
#pragma once

#include "platform/core/EngineContext.h"

#include "platform/audio/AudioClip.h"
#include "platform/data/FieldCodec.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClips : public EngineModule {
public:
    static constexpr float kLongestClip = 300.0f;
    static constexpr float kLongestTouch = 10.0f;
    static constexpr std::size_t kMostNotes = 256;
    static constexpr std::size_t kMostChordNotes = 16;

    // The clips of the running engine.
    static AudioClips& Main();

    // The clip called `name` (exact, case-sensitive), or none.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    // Replaces every clip with those of the list at `path`. A file that can not be read or holds a bad
    // value throws SceneFileError with one message naming the file and the field, and changes nothing.
    void Load(const std::string& path);
    // Adds a clip made in code, in place of one with the same name.
    void Add(std::shared_ptr<const AudioClip> clip);
    void Clear() { clips_.clear(); }
    // Every clip's name, sorted.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

// A clip field is written as the clip's name; null leaves it without a clip.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> : PlainCodec<std::shared_ptr<const AudioClip>> {
    static void Read(const nlohmann::json& value, std::shared_ptr<const AudioClip>& out,
                     ReadContext& context);
};

} // namespace platform
