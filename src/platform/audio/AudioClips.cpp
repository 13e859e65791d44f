/*
 * Reads named sound recipes from a JSON clip list and keeps them by name for lookup. Load hands
 * the path to a ClipListReader, which checks each clip field by field and throws a SceneFileError
 * at the first fault; only a list that passes whole replaces the old one. The reader tracks where
 * it is in field_ and prefix_, from which its messages are built, so both must be right before a
 * value is read. The FieldCodec at the end turns a clip name in other data into the shared clip.
 */
#include "platform/audio/AudioClips.h"

#include "platform/core/EngineContext.h"
#include "platform/data/JsonFile.h"
#include "platform/data/SceneFileError.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform {
namespace {

using nlohmann::json;

// ReadClip refuses a key that is not listed here, so a new recipe field needs its name here as
// well as the code that reads it. The size must match too: a size larger than the list would leave
// empty names at the end.
constexpr std::array<std::string_view, 28> kClipKeys = {
    "name",     "length",  "wave",   "frequency", "endFrequency", "attack",         "decay",
    "sustain",  "release", "gain",   "notes",     "cutoff",       "filterEnvelope", "resonance",
    "highpass", "voices",  "detune", "spread",    "fm",           "vibrato",        "noteLength",
    "crackle",  "echo",    "chords", "bass",      "chordGain",    "bassGain",       "loops"};
constexpr std::array<std::string_view, 2> kFmKeys = {"ratio", "depth"};
constexpr std::array<std::string_view, 2> kVibratoKeys = {"rate", "depth"};
constexpr std::array<std::string_view, 3> kEchoKeys = {"delay", "feedback", "mix"};

// Joins the names for a message: kFmKeys gives "ratio, depth".
template <std::size_t N>
std::string KeyList(const std::array<std::string_view, N>& keys) {
    std::string list;
    for (std::string_view key : keys) {
        list += (list.empty() ? "" : ", ") + std::string(key);
    }
    return list;
}

// The message in Wave spells these names out by hand, so a new wave has to be added there as well.
const std::vector<std::pair<std::string, Waveform>> kWaves = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"sawtooth", Waveform::Sawtooth},
                                                              {"noise", Waveform::Noise}};

// Reads one clip list; every fault names the file and, where there is one, the field.
class ClipListReader {
public:
    explicit ClipListReader(std::string file) : file_(std::move(file)) {}

    // Fills a local map and returns it only when the whole list is good; a fault leaves by
    // exception and no partial list gets out.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> Read() {
        const json root = Parse();
        if (!root.is_object() || !root.contains("clips")) {
            Fail("expected an object with \"clips\", found " +
                 (root.is_object() ? std::string("no \"clips\"") : codec::Describe(root)));
        }
        for (const auto& [key, value] : root.items()) {
            if (key != "clips") {
                Fail("unknown key '" + key + "' (a clip list has clips)");
            }
        }
        const json& list = root.at("clips");
        if (!list.is_array()) {
            Fail("field clips: expected an array of clips, found " + codec::Describe(list));
        }
        std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Set before the clip is read, because the faults below name it: a bad length in the
            // third clip is reported at clips[2].length.
            field_ = "clips[" + std::to_string(i) + "]";
            auto clip = ReadClip(list[i]);
            // A copy, since the clip is moved into the map on the next line and the message may
            // still need the name.
            const std::string name = clip->Name();
            // emplace does not overwrite, so a second clip of the same name is reported instead of
            // hiding the first.
            if (!clips.emplace(name, std::move(clip)).second) {
                FailField("name", "a name no other clip has", "the text '" + name + "'");
            }
        }
        return clips;
    }

private:
    json Parse() const { return JsonFile::Read(file_); }

    std::shared_ptr<const AudioClip> ReadClip(const json& value) const {
        if (!value.is_object()) {
            Fail("field " + field_ + ": expected an object with the fields of a clip, found " +
                 codec::Describe(value));
        }
        // Unknown keys fail before anything is read; otherwise a misspelt optional field would
        // quietly leave its default in place.
        for (const auto& [key, ignored] : value.items()) {
            if (std::find(kClipKeys.begin(), kClipKeys.end(), key) == kClipKeys.end()) {
                Fail("field " + field_ + ": unknown field '" + key + "' (a clip has " + KeyList(kClipKeys) +
                     ")");
            }
        }
        const std::string name = Name(value);
        // The null fallback makes the length required. It must be above 0 and at most
        // kLongestClip.
        const float length =
            AtMost(value, "length", AudioClips::kLongestClip,
                   Number(value, "length", 0.0f, false, "a positive number of seconds", nullptr));
        ClipRecipe recipe;
        recipe.wave = Wave(value);
        recipe.frequency =
            Number(value, "frequency", 0.0f, false, "a positive frequency in hertz", &recipe.frequency);
        // Falls back to the frequency just read, not to the recipe's default of 440, so it has to
        // come second: a clip that gives only a frequency of 220 stays at 220 instead of gliding
        // up to 440.
        recipe.endFrequency =
            Number(value, "endFrequency", 0.0f, false, "a positive frequency in hertz", &recipe.frequency);
        recipe.attack = Touch(value, "attack", recipe.attack);
        recipe.decay = Touch(value, "decay", recipe.decay);
        recipe.sustain = Level(value, "sustain", recipe.sustain);
        recipe.release = Touch(value, "release", recipe.release);
        recipe.gain = Level(value, "gain", recipe.gain);
        recipe.notes = Semitones(value, "notes");
        ReadColour(value, recipe);
        ReadMusic(value, recipe);
        return std::make_shared<AudioClip>(name, length, std::move(recipe));
    }

    // The filter, the voices, the modulations and the echo.
    void ReadColour(const json& value, ClipRecipe& recipe) const {
        // The default of 0 means no filter, but a written 0 is refused: a clip without a low-pass
        // leaves the key out. The same goes for highpass.
        recipe.cutoff = Number(value, "cutoff", 0.0f, false, "a positive frequency in hertz", &recipe.cutoff);
        recipe.filterEnvelope = Number(value, "filterEnvelope", 0.0f, true, "a number of hertz, 0 or more",
                                       &recipe.filterEnvelope);
        recipe.resonance = Level(value, "resonance", recipe.resonance);
        recipe.highpass =
            Number(value, "highpass", 0.0f, false, "a positive frequency in hertz", &recipe.highpass);
        recipe.voices = Voices(value, recipe.voices);
        recipe.detune = Number(value, "detune", 0.0f, true, "a number of cents, 0 or more", &recipe.detune);
        recipe.spread = Touch(value, "spread", recipe.spread);
        // From here until the clear below, faults are named inside the group, as in
        // clips[0].fm.depth.
        if (const json* fm = Group(value, "fm", kFmKeys)) {
            recipe.fm.ratio =
                Number(*fm, "ratio", 0.0f, false, "a positive frequency ratio", &recipe.fm.ratio);
            recipe.fm.depth =
                Number(*fm, "depth", 0.0f, true, "a modulation depth, 0 or more", &recipe.fm.depth);
            // Without this, a vibrato that is not an object would be reported as
            // clips[0].fm.vibrato.
            prefix_.clear();
        }
        if (const json* vibrato = Group(value, "vibrato", kVibratoKeys)) {
            recipe.vibrato.rate =
                Number(*vibrato, "rate", 0.0f, false, "a positive rate in hertz", &recipe.vibrato.rate);
            recipe.vibrato.depth =
                Number(*vibrato, "depth", 0.0f, true, "a number of cents, 0 or more", &recipe.vibrato.depth);
            prefix_.clear();
        }
        // 0 is refused, since a note would then not sound at all; 1 is allowed.
        recipe.noteLength =
            UpToOne(value, "noteLength", 0.0f, false, "a share above 0 up to 1", recipe.noteLength);
        recipe.crackle = Level(value, "crackle", recipe.crackle);
        if (const json* echo = Group(value, "echo", kEchoKeys)) {
            recipe.echo.delay = AtMost(
                *echo, "delay", AudioClips::kLongestTouch,
                Number(*echo, "delay", 0.0f, false, "a positive number of seconds", &recipe.echo.delay));
            recipe.echo.feedback =
                Number(*echo, "feedback", 0.0f, true, "a level from 0 to below 1", &recipe.echo.feedback);
            // The key is sure to exist for the message: the default feedback is 0, so a value of 1
            // or more came from the file.
            if (recipe.echo.feedback >= 1.0f) {
                // An echo as loud as the sound it repeats never dies away.
                FailField("feedback", "a level from 0 to below 1", codec::Describe(echo->at("feedback")));
            }
            recipe.echo.mix = Level(*echo, "mix", recipe.echo.mix);
            prefix_.clear();
        }
    }

    // The pads and the bass line under a tune, and whether it repeats.
    void ReadMusic(const json& value, ClipRecipe& recipe) const {
        if (const auto it = value.find("chords"); it != value.end()) {
            if (!it->is_array()) {
                FailField("chords", "an array of chords, each an array of semitones", codec::Describe(*it));
            }
            if (it->size() > AudioClips::kMostNotes) {
                FailField("chords", "at most " + std::to_string(AudioClips::kMostNotes) + " chords",
                          codec::Describe(*it));
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                // A chord first has to pass the checks shared by all semitone lists, kMostNotes
                // among them, and then its own limit below.
                recipe.chords.push_back(Semitones(*it, i));
                if (recipe.chords.back().size() > AudioClips::kMostChordNotes) {
                    FailField("chords[" + std::to_string(i) + "]",
                              "at most " + std::to_string(AudioClips::kMostChordNotes) + " semitones",
                              codec::Describe((*it)[i]));
                }
            }
        }
        recipe.bass = Semitones(value, "bass");
        recipe.chordGain = Level(value, "chordGain", recipe.chordGain);
        recipe.bassGain = Level(value, "bassGain", recipe.bassGain);
        if (const auto it = value.find("loops"); it != value.end()) {
            // Only a JSON true or false will do; 1 or the text "true" is refused.
            if (!it->is_boolean()) {
                FailField("loops", "true or false", codec::Describe(*it));
            }
            recipe.loops = it->get<bool>();
        }
    }

    int Voices(const json& clip, int fallback) const {
        const auto it = clip.find("voices");
        if (it == clip.end()) {
            return fallback;
        }
        // The type is tested first, because get<int> on a text would throw the JSON library's own
        // error, which names no field. A value written 2.0 is refused too, as it is stored as a
        // floating-point number.
        if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 8) {
            FailField("voices", "a whole number of voices from 1 to 8", codec::Describe(*it));
        }
        return it->get<int>();
    }

    // The object at `key` with no fields but `keys`, or nullptr when absent. Until the caller clears
    // prefix_, faults name fields inside it.
    template <std::size_t N>
    const json* Group(const json& clip, const std::string& key,
                      const std::array<std::string_view, N>& keys) const {
        const auto it = clip.find(key);
        if (it == clip.end()) {
            return nullptr;
        }
        // prefix_ is still empty here, so a fault in the group itself is named clips[0].echo and
        // not clips[0].echo.echo.
        if (!it->is_object()) {
            FailField(key, "an object with " + KeyList(keys), codec::Describe(*it));
        }
        for (const auto& [inner, ignored] : it->items()) {
            if (std::find(keys.begin(), keys.end(), inner) == keys.end()) {
                Fail("field " + field_ + "." + key + ": unknown field '" + inner + "' (" + key + " has " +
                     KeyList(keys) + ")");
            }
        }
        prefix_ = key + ".";
        // Points into the parsed document, which Read keeps alive until the whole list is done.
        return &*it;
    }

    // Requires a non-empty text. Whether another clip already has the name is checked in Read,
    // which sees them all.
    std::string Name(const json& clip) const {
        const auto it = clip.find("name");
        if (it == clip.end()) {
            FailField("name", "a clip name", "none");
        }
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            FailField("name", "a non-empty text", codec::Describe(*it));
        }
        return it->get<std::string>();
    }

    Waveform Wave(const json& clip) const {
        const auto it = clip.find("wave");
        if (it == clip.end()) {
            // Takes the default from a fresh recipe, so it is stated in one place only.
            return ClipRecipe().wave;
        }
        for (const auto& [name, wave] : kWaves) {
            // get_ref throws on a value that is not a text, hence the type test before it. A
            // number matches no wave and ends in the fault below.
            if (it->is_string() && it->get_ref<const std::string&>() == name) {
                return wave;
            }
        }
        // FailField does not return, so no value is needed after it.
        FailField("wave", "one of sine, square, triangle, sawtooth, noise", codec::Describe(*it));
    }

    // A number above `minimum` (or equal to it when `minimumAllowed`); `fallback` when the key is
    // absent, required when there is no fallback.
    float Number(const json& clip, const std::string& key, float minimum, bool minimumAllowed,
                 const std::string& expected, const float* fallback) const {
        const auto it = clip.find(key);
        if (it == clip.end()) {
            if (fallback == nullptr) {
                FailField(key, expected, "none");
            }
            // The fallback is not checked against the minimum. That is how a cutoff left out can
            // stay 0 although a written 0 is refused.
            return *fallback;
        }
        float number = 0.0f;
        try {
            number = codec::Number(*it, expected.c_str());
        } catch (const FieldValueError& e) {
            // The codec knows neither the file nor the field, so its error is thrown again with
            // both added.
            FailField(key, e.Expected(), e.Found());
        }
        // With a minimum of 0 that is not allowed, 0 fails and 0.01 passes; with minimumAllowed, 0
        // passes as well.
        if (number < minimum || (number == minimum && !minimumAllowed)) {
            FailField(key, expected, codec::Describe(*it));
        }
        return number;
    }

    // `number`, read from `key`, when it is at most `most` seconds.
    float AtMost(const json& clip, const std::string& key, float most, float number) const {
        // The message looks the key up again, so a fallback must itself lie within `most`: with
        // the key absent, at() would throw the JSON library's error instead.
        if (number > most) {
            FailField(key, "at most " + std::to_string(static_cast<int>(most)) + " seconds",
                      codec::Describe(clip.at(key)));
        }
        return number;
    }

    // A part of a note's shape: seconds from 0, at most kLongestTouch.
    float Touch(const json& clip, const std::string& key, float fallback) const {
        return AtMost(clip, key, AudioClips::kLongestTouch,
                      Number(clip, key, 0.0f, true, "a number of seconds, 0 or more", &fallback));
    }

    // Both ends count: 0 and 1 are accepted.
    float Level(const json& clip, const std::string& key, float fallback) const {
        return UpToOne(clip, key, 0.0f, true, "a level from 0 to 1", fallback);
    }

    // A number as for Number, and at most 1.
    float UpToOne(const json& clip, const std::string& key, float minimum, bool minimumAllowed,
                  const std::string& expected, float fallback) const {
        const float number = Number(clip, key, minimum, minimumAllowed, expected, &fallback);
        // As in AtMost, a fallback has to be within the limit, because the message reads the key
        // from the clip.
        if (number > 1.0f) {
            FailField(key, expected, codec::Describe(clip.at(key)));
        }
        return number;
    }

    // The semitones at `key` of `clip`, none when absent.
    std::vector<float> Semitones(const json& clip, const std::string& key) const {
        const auto it = clip.find(key);
        if (it == clip.end()) {
            return {};
        }
        return SemitoneList(*it, key);
    }
    // Chord `index` of the chords.
    std::vector<float> Semitones(const json& chords, std::size_t index) const {
        // The index goes into the key, so a fault in the second chord is named chords[1].
        return SemitoneList(chords[index], "chords[" + std::to_string(index) + "]");
    }

    // Shared by notes, bass and single chords. An empty array is accepted and gives no semitones,
    // and the values have no range check here, so the list's length is the only limit.
    std::vector<float> SemitoneList(const json& list, const std::string& key) const {
        if (!list.is_array()) {
            FailField(key, "an array of semitones", codec::Describe(list));
        }
        if (list.size() > AudioClips::kMostNotes) {
            FailField(key, "at most " + std::to_string(AudioClips::kMostNotes) + " semitones",
                      codec::Describe(list));
        }
        std::vector<float> semitones;
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                semitones.push_back(codec::Number(list[i], "a number of semitones"));
            } catch (const FieldValueError& e) {
                // Adds the position in the list: the third value of the second chord is named
                // chords[1][2].
                FailField(key + "[" + std::to_string(i) + "]", e.Expected(), e.Found());
            }
        }
        return semitones;
    }

    [[noreturn]] void Fail(const std::string& problem) const { throw SceneFileError(file_ + ": " + problem); }
    // Puts the parts together, as in "field clips[0].echo.mix: expected a level from 0 to 1, found
    // ...", and Fail sets the file's name in front. The key is relative to the current clip and
    // group, so callers pass "mix" and not the whole path.
    [[noreturn]] void FailField(const std::string& key, const std::string& expected,
                                const std::string& found) const {
        Fail("field " + field_ + "." + prefix_ + key + ": expected " + expected + ", found " + found);
    }

    std::string file_;
    // The clip being read, such as "clips[3]"; empty until Read reaches the list's items.
    std::string field_;
    // The group a field being read sits in ("fm."), or empty.
    mutable std::string prefix_;
};

} // namespace

// The clips belong to the current EngineContext, so one has to be current when this is called.
AudioClips& AudioClips::Main() {
    return EngineContext::Current().Module<AudioClips>();
}

// An unknown name gives nullptr, which callers have to check for.
std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

// Replaces the whole list, clips from Add included. If reading throws, the assignment is not
// reached and the old clips stay. A clip that someone still holds lives on after it leaves the
// list.
void AudioClips::Load(const std::string& path) {
    clips_ = ClipListReader(path).Read();
}

// Ignores null. Unlike a clip list, where a repeated name is a fault, this replaces the clip that
// had the name.
void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        // Copied first, because the clip that owns the name is moved from in the next statement.
        const std::string name = clip->Name();
        clips_.insert_or_assign(name, std::move(clip));
    }
}

// In the map's order, sorted by name, not in the order of the file.
std::vector<std::string> AudioClips::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

// JSON null clears the field. Anything else must be the name of a loaded clip, so the clips have
// to be loaded before data that names them is read.
void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& value,
                                                        std::shared_ptr<const AudioClip>& out, ReadContext&) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    std::shared_ptr<const AudioClip> clip;
    // Without a current context there is nowhere to look, and the name fails below like an unknown
    // one.
    if (value.is_string() && EngineContext::HasCurrent()) {
        clip = AudioClips::Main().Find(value.get_ref<const std::string&>());
    }
    if (!clip) {
        // Thrown before `out` is touched, so a failed read leaves the field's earlier clip in
        // place.
        throw FieldValueError("the name of a sound clip", codec::Describe(value));
    }
    out = std::move(clip);
}

} // namespace platform
