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

constexpr std::array<std::string_view, 11> kClipKeys = {"name",         "length", "wave",  "frequency",
                                                        "endFrequency", "attack", "decay", "sustain",
                                                        "release",      "gain",   "notes"};

std::string ClipKeyList() {
    std::string list;
    for (std::string_view key : kClipKeys) {
        list += (list.empty() ? "" : ", ") + std::string(key);
    }
    return list;
}

const std::vector<std::pair<std::string, Waveform>> kWaves = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"sawtooth", Waveform::Sawtooth},
                                                              {"noise", Waveform::Noise}};

// Reads one clip list; every fault names the file and, where there is one, the field.
class ClipListReader {
public:
    explicit ClipListReader(std::string file) : file_(std::move(file)) {}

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
            field_ = "clips[" + std::to_string(i) + "]";
            auto clip = ReadClip(list[i]);
            const std::string name = clip->Name();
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
        for (const auto& [key, ignored] : value.items()) {
            if (std::find(kClipKeys.begin(), kClipKeys.end(), key) == kClipKeys.end()) {
                Fail("field " + field_ + ": unknown field '" + key + "' (a clip has " + ClipKeyList() + ")");
            }
        }
        const std::string name = Name(value);
        const float length = Number(value, "length", 0.0f, false, "a positive number of seconds", nullptr);
        ClipRecipe recipe;
        recipe.wave = Wave(value);
        recipe.frequency =
            Number(value, "frequency", 0.0f, false, "a positive frequency in hertz", &recipe.frequency);
        recipe.endFrequency =
            Number(value, "endFrequency", 0.0f, false, "a positive frequency in hertz", &recipe.frequency);
        recipe.attack = Number(value, "attack", 0.0f, true, "a number of seconds, 0 or more", &recipe.attack);
        recipe.decay = Number(value, "decay", 0.0f, true, "a number of seconds, 0 or more", &recipe.decay);
        recipe.sustain = Level(value, "sustain", recipe.sustain);
        recipe.release =
            Number(value, "release", 0.0f, true, "a number of seconds, 0 or more", &recipe.release);
        recipe.gain = Level(value, "gain", recipe.gain);
        recipe.notes = Notes(value);
        return std::make_shared<AudioClip>(name, length, std::move(recipe));
    }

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
            return ClipRecipe().wave;
        }
        for (const auto& [name, wave] : kWaves) {
            if (it->is_string() && it->get_ref<const std::string&>() == name) {
                return wave;
            }
        }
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
            return *fallback;
        }
        float number = 0.0f;
        try {
            number = codec::Number(*it, expected.c_str());
        } catch (const FieldValueError& e) {
            FailField(key, e.Expected(), e.Found());
        }
        if (number < minimum || (number == minimum && !minimumAllowed)) {
            FailField(key, expected, codec::Describe(*it));
        }
        return number;
    }

    float Level(const json& clip, const std::string& key, float fallback) const {
        const float level = Number(clip, key, 0.0f, true, "a level from 0 to 1", &fallback);
        if (level > 1.0f) {
            FailField(key, "a level from 0 to 1", codec::Describe(clip.at(key)));
        }
        return level;
    }

    std::vector<float> Notes(const json& clip) const {
        const auto it = clip.find("notes");
        if (it == clip.end()) {
            return {};
        }
        if (!it->is_array()) {
            FailField("notes", "an array of semitones", codec::Describe(*it));
        }
        std::vector<float> notes;
        for (std::size_t i = 0; i < it->size(); ++i) {
            try {
                notes.push_back(codec::Number((*it)[i], "a number of semitones"));
            } catch (const FieldValueError& e) {
                FailField("notes[" + std::to_string(i) + "]", e.Expected(), e.Found());
            }
        }
        return notes;
    }

    [[noreturn]] void Fail(const std::string& problem) const { throw SceneFileError(file_ + ": " + problem); }
    [[noreturn]] void FailField(const std::string& key, const std::string& expected,
                                const std::string& found) const {
        Fail("field " + field_ + "." + key + ": expected " + expected + ", found " + found);
    }

    std::string file_;
    std::string field_;
};

} // namespace

AudioClips& AudioClips::Main() {
    return EngineContext::Current().Module<AudioClips>();
}

std::shared_ptr<const AudioClip> AudioClips::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioClips::Load(const std::string& path) {
    clips_ = ClipListReader(path).Read();
}

void AudioClips::Add(std::shared_ptr<const AudioClip> clip) {
    if (clip) {
        const std::string name = clip->Name();
        clips_.insert_or_assign(name, std::move(clip));
    }
}

std::vector<std::string> AudioClips::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

void FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& value,
                                                        std::shared_ptr<const AudioClip>& out, ReadContext&) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    std::shared_ptr<const AudioClip> clip;
    if (value.is_string() && EngineContext::HasCurrent()) {
        clip = AudioClips::Main().Find(value.get_ref<const std::string&>());
    }
    if (!clip) {
        throw FieldValueError("the name of a sound clip", codec::Describe(value));
    }
    out = std::move(clip);
}

} // namespace platform
