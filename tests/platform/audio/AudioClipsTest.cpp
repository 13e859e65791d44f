// Tests of AudioClips: reading a clip list with its recipes, one message per bad file, and clip fields
// of scene files written as clip names.
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineTypes.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::AudioClip;
using platform::AudioClips;
using platform::AudioSource;
using platform::Engine;
using platform::SceneFileError;
using platform::Waveform;
using testing_support::TempFolder;

namespace {

class AudioClipsTest : public ::testing::Test {
protected:
    // The lists under test are real files in here, since Load takes a path.
    TempFolder temp{"hemline-clips"};
    // Brings its own clips, which the scene tests fill. The tests of lists use a separate
    // AudioClips of their own instead.
    Engine engine;

    static void SetUpTestSuite() { platform::RegisterEngineTypes(); }

    // The message Load throws for the list at `path`, or "" when it loads.
    std::string FaultOf(AudioClips& clips, const std::string& path) {
        // Catches just the loader's own error. An exception of any other type leaves the helper
        // and fails the test.
        try {
            clips.Load(path);
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "";
    }
    std::string SceneFaultOf(const std::string& text) {
        try {
            // Builds straight into the active scene, without registering it with the scene
            // manager. The name speaker.json appears at the front of the messages.
            platform::SceneFile::Parse("speaker.json", text).Build(engine.ActiveScene());
        } catch (const SceneFileError& e) {
            return e.what();
        }
        return "";
    }
};

// The three clips give nearly everything, a little and the bare minimum, so that both reading and
// filling in of defaults are covered.
TEST_F(AudioClipsTest, AListGivesEveryClipItsLengthAndRecipe) {
    const std::string path = temp.Write("sounds.json", R"({"clips": [
        {"name": "Confetti", "length": 1.2, "wave": "noise", "frequency": 6000, "endFrequency": 1500,
         "attack": 0.005, "decay": 0.3, "sustain": 0.25, "release": 0.6, "gain": 0.7},
        {"name": "Tune", "length": 4, "wave": "triangle", "frequency": 262, "notes": [0, 4, -5.5]},
        {"name": "Beep", "length": 0.1}]})");
    AudioClips clips;
    // Called directly and not through FaultOf: a fault would throw and end the test here.
    clips.Load(path);

    // The names come sorted, not in the order of the file, which lists Confetti, Tune and Beep.
    EXPECT_EQ(clips.Names(), (std::vector<std::string>{"Beep", "Confetti", "Tune"}));
    const auto confetti = clips.Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->Name(), "Confetti");
    EXPECT_FLOAT_EQ(confetti->Length(), 1.2f);
    const platform::ClipRecipe& recipe = confetti->Recipe();
    EXPECT_EQ(recipe.wave, Waveform::Noise);
    EXPECT_FLOAT_EQ(recipe.frequency, 6000.0f);
    EXPECT_FLOAT_EQ(recipe.endFrequency, 1500.0f);
    EXPECT_FLOAT_EQ(recipe.attack, 0.005f);
    EXPECT_FLOAT_EQ(recipe.decay, 0.3f);
    EXPECT_FLOAT_EQ(recipe.sustain, 0.25f);
    EXPECT_FLOAT_EQ(recipe.release, 0.6f);
    EXPECT_FLOAT_EQ(recipe.gain, 0.7f);
    EXPECT_TRUE(recipe.notes.empty());

    const auto tune = clips.Find("Tune");
    ASSERT_NE(tune, nullptr);
    // Tune gives a frequency of 262 and no endFrequency. The end then takes the clip's own 262 and
    // not the default frequency.
    EXPECT_EQ(tune->Recipe().wave, Waveform::Triangle);
    EXPECT_FLOAT_EQ(tune->Recipe().endFrequency, 262.0f) << "no glide unless asked for";
    // The semitones keep their order, and both negative and fractional ones are allowed.
    EXPECT_EQ(tune->Recipe().notes, (std::vector<float>{0.0f, 4.0f, -5.5f}));

    // Everything not given takes the recipe's defaults.
    const platform::ClipRecipe defaults;
    // The list holds Beep until the end of the test, so the recipe stays good although no pointer
    // to the clip is kept.
    const platform::ClipRecipe& beep = clips.Find("Beep")->Recipe();
    EXPECT_EQ(beep.wave, defaults.wave);
    EXPECT_FLOAT_EQ(beep.frequency, defaults.frequency);
    // Compared with the default frequency, because a missing endFrequency follows the start
    // frequency, which is itself a default here.
    EXPECT_FLOAT_EQ(beep.endFrequency, defaults.frequency);
    EXPECT_FLOAT_EQ(beep.attack, defaults.attack);
    EXPECT_FLOAT_EQ(beep.sustain, defaults.sustain);
    EXPECT_FLOAT_EQ(beep.gain, defaults.gain);

    EXPECT_EQ(clips.Find("confetti"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(clips.Find("Conf"), nullptr) << "and whole";
}

// `count` semitones, or chords of one, as a list's text.
std::string Listed(std::size_t count, const std::string& item) {
    // Listed(3, "0") gives 0, 0, 0 and a count of 0 gives an empty text. The enclosing brackets
    // are left to the caller, so the same helper fills notes, bass and chords.
    std::string list;
    for (std::size_t i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ", ") + item;
    }
    return list;
}

// Every row breaks one rule. The message is compared whole, so changing the wording, the allowed
// range or the list of known fields in the loader means changing it here as well.
TEST_F(AudioClipsTest, ABadListIsOneMessageNamingTheFileAndTheField) {
    // The two fields a clip must have, without braces, so that a row can add its one bad field and
    // nothing else is wrong.
    const std::string clip = R"("name": "Kick", "length": 0.3)";
    // notes(257) is the text of 257 zeros, one more than a clip may have. The 17 used for a chord
    // is likewise one above its limit.
    const auto notes = [](std::size_t count) { return Listed(count, "0"); };
    const auto chords = [](std::size_t count) { return Listed(count, "[0]"); };
    // The problem leaves out the file's path, which the loop puts in front because it differs from
    // row to row.
    struct Case {
        std::string text;
        std::string problem;
    };
    // The rows go from the shape of the whole file to single fields, nested groups and upper
    // limits, and end with a name used twice. The path in a message leads to the exact spot: a bad
    // ratio in fm is reported at clips[0].fm.ratio, a bad second note of the second chord at
    // clips[0].chords[1][1]. Feedback stops short of 1 because an echo repeated at full strength
    // would never die away.
    const std::vector<Case> cases = {
        {.text = "[]", .problem = R"(expected an object with "clips", found an array of 0 values)"},
        {.text = "{}", .problem = R"(expected an object with "clips", found no "clips")"},
        {.text = R"({"clips": [], "volume": 1})", .problem = "unknown key 'volume' (a clip list has clips)"},
        {.text = R"({"clips": 3})", .problem = "field clips: expected an array of clips, found the number 3"},
        {.text = R"({"clips": ["Kick"]})",
         .problem = "field clips[0]: expected an object with the fields of a clip, found the text 'Kick'"},
        {.text = R"({"clips": [{"length": 1}]})",
         .problem = "field clips[0].name: expected a clip name, found none"},
        {.text = R"({"clips": [{"name": "", "length": 1}]})",
         .problem = "field clips[0].name: expected a non-empty text, found the text ''"},
        {.text = R"({"clips": [{"name": "Kick"}]})",
         .problem = "field clips[0].length: expected a positive number of seconds, found none"},
        {.text = R"({"clips": [{"name": "Kick", "length": 0}]})",
         .problem = "field clips[0].length: expected a positive number of seconds, found the number 0"},
        {.text = R"({"clips": [{"name": "Kick", "length": "long"}]})",
         .problem = "field clips[0].length: expected a positive number of seconds, found the text 'long'"},
        {.text =
             R"({"clips": [{"name": "Beep", "length": 1}, {"name": "Kick", "length": 1, "wave": "organ"}]})",
         .problem =
             "field clips[1].wave: expected one of sine, square, triangle, sawtooth, noise, found the text "
             "'organ'"},
        {.text = R"({"clips": [{)" + clip + R"(, "frequency": 0}]})",
         .problem = "field clips[0].frequency: expected a positive frequency in hertz, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "endFrequency": -20}]})",
         .problem =
             "field clips[0].endFrequency: expected a positive frequency in hertz, found the number -20"},
        {.text = R"({"clips": [{)" + clip + R"(, "attack": -0.5}]})",
         .problem = "field clips[0].attack: expected a number of seconds, 0 or more, found the number -0.5"},
        {.text = R"({"clips": [{)" + clip + R"(, "sustain": 1.5}]})",
         .problem = "field clips[0].sustain: expected a level from 0 to 1, found the number 1.5"},
        {.text = R"({"clips": [{)" + clip + R"(, "gain": true}]})",
         .problem = "field clips[0].gain: expected a level from 0 to 1, found true"},
        {.text = R"({"clips": [{)" + clip + R"(, "notes": 4}]})",
         .problem = "field clips[0].notes: expected an array of semitones, found the number 4"},
        {.text = R"({"clips": [{)" + clip + R"(, "notes": [0, "C"]}]})",
         .problem = "field clips[0].notes[1]: expected a number of semitones, found the text 'C'"},
        {.text = R"({"clips": [{)" + clip + R"(, "lenght": 2}]})",
         .problem = "field clips[0]: unknown field 'lenght' (a clip has name, length, wave, frequency, "
                    "endFrequency, attack, decay, sustain, release, gain, notes, cutoff, filterEnvelope, "
                    "resonance, highpass, voices, detune, spread, fm, vibrato, noteLength, crackle, echo, "
                    "chords, bass, chordGain, bassGain, loops)"},
        {.text = R"({"clips": [{)" + clip + R"(, "cutoff": 0}]})",
         .problem = "field clips[0].cutoff: expected a positive frequency in hertz, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "filterEnvelope": -1}]})",
         .problem =
             "field clips[0].filterEnvelope: expected a number of hertz, 0 or more, found the number -1"},
        {.text = R"({"clips": [{)" + clip + R"(, "resonance": 2}]})",
         .problem = "field clips[0].resonance: expected a level from 0 to 1, found the number 2"},
        {.text = R"({"clips": [{)" + clip + R"(, "highpass": "low"}]})",
         .problem = "field clips[0].highpass: expected a positive frequency in hertz, found the text 'low'"},
        {.text = R"({"clips": [{)" + clip + R"(, "voices": 0}]})",
         .problem =
             "field clips[0].voices: expected a whole number of voices from 1 to 8, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "voices": 2.5}]})",
         .problem =
             "field clips[0].voices: expected a whole number of voices from 1 to 8, found the number 2.5"},
        {.text = R"({"clips": [{)" + clip + R"(, "detune": -3}]})",
         .problem = "field clips[0].detune: expected a number of cents, 0 or more, found the number -3"},
        {.text = R"({"clips": [{)" + clip + R"(, "fm": 2}]})",
         .problem = "field clips[0].fm: expected an object with ratio, depth, found the number 2"},
        {.text = R"({"clips": [{)" + clip + R"(, "fm": {"ratio": 0}}]})",
         .problem = "field clips[0].fm.ratio: expected a positive frequency ratio, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "fm": {"index": 1}}]})",
         .problem = "field clips[0].fm: unknown field 'index' (fm has ratio, depth)"},
        {.text = R"({"clips": [{)" + clip + R"(, "vibrato": {"depth": -5}}]})",
         .problem =
             "field clips[0].vibrato.depth: expected a number of cents, 0 or more, found the number -5"},
        {.text = R"({"clips": [{)" + clip + R"(, "noteLength": 0}]})",
         .problem = "field clips[0].noteLength: expected a share above 0 up to 1, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "crackle": 1.2}]})",
         .problem = "field clips[0].crackle: expected a level from 0 to 1, found the number 1.2"},
        {.text = R"({"clips": [{)" + clip + R"(, "echo": {"feedback": 1}}]})",
         .problem = "field clips[0].echo.feedback: expected a level from 0 to below 1, found the number 1"},
        {.text = R"({"clips": [{)" + clip + R"(, "echo": {"delay": 0}}]})",
         .problem = "field clips[0].echo.delay: expected a positive number of seconds, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "chords": [0, 4]}]})",
         .problem = "field clips[0].chords[0]: expected an array of semitones, found the number 0"},
        {.text = R"({"clips": [{)" + clip + R"(, "chords": [[0, 4], [5, "F"]]}]})",
         .problem = "field clips[0].chords[1][1]: expected a number of semitones, found the text 'F'"},
        {.text = R"({"clips": [{)" + clip + R"(, "bass": {}}]})",
         .problem = "field clips[0].bass: expected an array of semitones, found an object"},
        {.text = R"({"clips": [{)" + clip + R"(, "loops": 1}]})",
         .problem = "field clips[0].loops: expected true or false, found the number 1"},
        {.text = R"({"clips": [{"name": "Kick", "length": 300.5}]})",
         .problem = "field clips[0].length: expected at most 300 seconds, found the number 300.5"},
        {.text = R"({"clips": [{)" + clip + R"(, "release": 1e20}]})",
         .problem = "field clips[0].release: expected at most 10 seconds, found the number 1e+20"},
        {.text = R"({"clips": [{)" + clip + R"(, "spread": 11}]})",
         .problem = "field clips[0].spread: expected at most 10 seconds, found the number 11"},
        {.text = R"({"clips": [{)" + clip + R"(, "echo": {"delay": 10.5}}]})",
         .problem = "field clips[0].echo.delay: expected at most 10 seconds, found the number 10.5"},
        {.text = R"({"clips": [{)" + clip + R"(, "notes": [)" + notes(257) + "]}]}",
         .problem = "field clips[0].notes: expected at most 256 semitones, found an array of 257 values"},
        {.text = R"({"clips": [{)" + clip + R"(, "chords": [[0], [)" + notes(17) + "]]}]}",
         .problem = "field clips[0].chords[1]: expected at most 16 semitones, found an array of 17 values"},
        {.text = R"({"clips": [{)" + clip + R"(, "chords": [)" + chords(257) + "]}]}",
         .problem = "field clips[0].chords: expected at most 256 chords, found an array of 257 values"},
        {.text = R"({"clips": [{)" + clip + R"(}, {"name": "Beep", "length": 1}, {)" + clip + R"(}]})",
         .problem = "field clips[2].name: expected a name no other clip has, found the text 'Kick'"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Adds the list's text to a failure message, since the number of the row alone would say
        // little.
        SCOPED_TRACE(cases[i].text);
        // The row's number goes into the file name, so each list has a path of its own and the
        // expected message can name it.
        const std::string path = temp.Write("bad" + std::to_string(i) + ".json", cases[i].text);
        // A new object for each row, so that no clip from an earlier one can play a part.
        AudioClips clips;
        EXPECT_EQ(FaultOf(clips, path), path + ": " + cases[i].problem);
    }
}

// The limits are inclusive. This list sits exactly on those that the table above oversteps: 300
// seconds in length, 10 for the other times, 256 notes or chords, and 16 notes in a chord.
TEST_F(AudioClipsTest, AClipAtEveryBoundLoads) {
    // The inner Listed writes one chord of 16 notes and the outer one repeats it kMostNotes times.
    // The table of bad lists spells the same limit out as 256 and 257, so a change of the constant
    // has to be made there too.
    const std::string path = temp.Write(
        "long.json", R"({"clips": [{"name": "Long", "length": 300, "attack": 10, "decay": 10, "release": 10,
            "spread": 10, "echo": {"delay": 10}, "notes": [)" +
                         Listed(AudioClips::kMostNotes, "0") + R"(], "bass": [)" +
                         Listed(AudioClips::kMostNotes, "0") + R"(], "chords": [)" +
                         Listed(AudioClips::kMostNotes, "[" + Listed(16, "0") + "]") + "]}]}");
    AudioClips clips;
    // Goes through FaultOf so that a list refused by mistake shows its message in the failure.
    ASSERT_EQ(FaultOf(clips, path), "");
    const auto clip = clips.Find("Long");
    ASSERT_NE(clip, nullptr);
    // Whole numbers of this size are exact as floats, so they can be compared without a tolerance.
    EXPECT_EQ(clip->Length(), 300.0f);
    EXPECT_EQ(clip->Recipe().chords.size(), AudioClips::kMostNotes);
    EXPECT_EQ(clip->Recipe().release, 10.0f);
}

// Song sets the fields that shape its sound and music to values of their own, so that a mix-up of
// two fields would show. Beep gives one value inside fm and leaves the rest to the defaults.
TEST_F(AudioClipsTest, ARecipeCarriesItsColourAndMusicAndLeavesThemPlainWhenNotGiven) {
    const std::string path = temp.Write("sounds.json", R"({"clips": [
        {"name": "Song", "length": 8, "cutoff": 1800, "filterEnvelope": 900, "resonance": 0.4, "highpass": 120,
         "voices": 3, "detune": 12, "spread": 0.02, "fm": {"ratio": 2, "depth": 0.8},
         "vibrato": {"rate": 6, "depth": 9}, "noteLength": 0.75, "crackle": 0.2,
         "echo": {"delay": 0.3, "feedback": 0.4, "mix": 0.25}, "chords": [[0, 4, 7], [-3, 0]],
         "bass": [0, -5], "chordGain": 0.6, "bassGain": 0.7, "loops": true},
        {"name": "Beep", "length": 0.1, "fm": {"depth": 2}}]})");
    AudioClips clips;
    clips.Load(path);

    const platform::ClipRecipe& song = clips.Find("Song")->Recipe();
    EXPECT_FLOAT_EQ(song.cutoff, 1800.0f);
    EXPECT_FLOAT_EQ(song.filterEnvelope, 900.0f);
    EXPECT_FLOAT_EQ(song.resonance, 0.4f);
    EXPECT_FLOAT_EQ(song.highpass, 120.0f);
    EXPECT_EQ(song.voices, 3);
    // The values are kept in the units of the file, here cents, and are not converted on loading.
    EXPECT_FLOAT_EQ(song.detune, 12.0f);
    EXPECT_FLOAT_EQ(song.spread, 0.02f);
    EXPECT_FLOAT_EQ(song.fm.ratio, 2.0f);
    EXPECT_FLOAT_EQ(song.fm.depth, 0.8f);
    EXPECT_FLOAT_EQ(song.vibrato.rate, 6.0f);
    EXPECT_FLOAT_EQ(song.vibrato.depth, 9.0f);
    EXPECT_FLOAT_EQ(song.noteLength, 0.75f);
    EXPECT_FLOAT_EQ(song.crackle, 0.2f);
    EXPECT_FLOAT_EQ(song.echo.delay, 0.3f);
    EXPECT_FLOAT_EQ(song.echo.feedback, 0.4f);
    EXPECT_FLOAT_EQ(song.echo.mix, 0.25f);
    // Chords keep their order and may differ in size; these have three notes and two.
    EXPECT_EQ(song.chords, (std::vector<std::vector<float>>{{0.0f, 4.0f, 7.0f}, {-3.0f, 0.0f}}));
    EXPECT_EQ(song.bass, (std::vector<float>{0.0f, -5.0f}));
    EXPECT_FLOAT_EQ(song.chordGain, 0.6f);
    EXPECT_FLOAT_EQ(song.bassGain, 0.7f);
    EXPECT_TRUE(song.loops);

    const platform::ClipRecipe defaults;
    const platform::ClipRecipe& beep = clips.Find("Beep")->Recipe();
    // The group fm was given with depth alone. Reading it must not wipe its ratio, which the next
    // check covers.
    EXPECT_FLOAT_EQ(beep.fm.depth, 2.0f);
    EXPECT_FLOAT_EQ(beep.fm.ratio, defaults.fm.ratio) << "a group takes defaults for what it leaves out";
    EXPECT_FLOAT_EQ(beep.cutoff, 0.0f) << "no filter unless asked for";
    // One voice, notes of full length and an echo mixed in at 0 leave the sound as it would be
    // without these features.
    EXPECT_EQ(beep.voices, 1);
    EXPECT_FLOAT_EQ(beep.noteLength, 1.0f);
    EXPECT_FLOAT_EQ(beep.echo.mix, 0.0f);
    EXPECT_TRUE(beep.chords.empty());
    EXPECT_TRUE(beep.bass.empty());
    EXPECT_FALSE(beep.loops);
}

TEST_F(AudioClipsTest, AFileThatCanNotBeReadOrParsedNamesTheFile) {
    AudioClips clips;
    // Only the path is made here. Nothing is written to it, so the file does not exist.
    const std::string missing = temp / "none.json";
    EXPECT_EQ(FaultOf(clips, missing), missing + ": can not be read (missing, or no permission)");
    const std::string broken = temp.Write("broken.json", R"({"clips": [)");
    // Only the beginning is compared, because what follows is the parser's own description of the
    // problem.
    EXPECT_THAT(FaultOf(clips, broken),
                testing::StartsWith(broken + ": not valid JSON: line 1, column 12: "));
}

// Loading is all or nothing: a list is taken over as a whole or not at all.
TEST_F(AudioClipsTest, ABadFileChangesNothingAndAGoodOneReplacesEverything) {
    AudioClips clips;
    clips.Load(temp.Write("first.json", R"({"clips": [{"name": "Kick", "length": 0.3}]})"));
    // Keeps the pointer, to tell later whether the list still holds this very clip or just one
    // with the same name.
    const auto kick = clips.Find("Kick");
    // The clip in this list has no length, so Load throws. Neither may Beep get in, nor may Kick
    // be dropped.
    EXPECT_FALSE(FaultOf(clips, temp.Write("bad.json", R"({"clips": [{"name": "Beep"}]})")).empty());
    EXPECT_EQ(clips.Names(), std::vector<std::string>{"Kick"});
    // Compares the pointers: the clip itself has to survive the failed load, so whoever holds it
    // still shares it with the list.
    EXPECT_EQ(clips.Find("Kick"), kick);

    // Kick is not in the second file and disappears, since a good list replaces the old one
    // instead of being merged into it.
    clips.Load(temp.Write("second.json", R"({"clips": [{"name": "Beep", "length": 0.1}]})"));
    EXPECT_EQ(clips.Names(), std::vector<std::string>{"Beep"});

    // Unlike Load, Add keeps the other clips. Beep goes from 0.1 to 0.5 seconds because its name
    // is taken over, while Tap joins as a new entry.
    clips.Add(std::make_shared<AudioClip>("Beep", 0.5f));
    clips.Add(std::make_shared<AudioClip>("Tap", 0.2f));
    EXPECT_EQ(clips.Names(), (std::vector<std::string>{"Beep", "Tap"}));
    EXPECT_FLOAT_EQ(clips.Find("Beep")->Length(), 0.5f) << "a clip added in code takes the name's place";
}

TEST_F(AudioClipsTest, EachEngineHasItsOwnClips) {
    // Added through the engine and looked up through Main, which shows that Main stands for the
    // clips of the current engine.
    engine.GetAudioClips().Add(std::make_shared<AudioClip>("Kick", 0.3f));
    EXPECT_NE(AudioClips::Main().Find("Kick"), nullptr);
    {
        // While this second engine lives, Main gives its clips, and they do not include Kick. When
        // it is destroyed at the end of the block, Main goes back to the first engine.
        Engine other;
        EXPECT_EQ(AudioClips::Main().Find("Kick"), nullptr);
    }
    EXPECT_NE(AudioClips::Main().Find("Kick"), nullptr);
}

TEST_F(AudioClipsTest, ASceneNamesTheClipOfASourceAndItsSettings) {
    const auto kick = std::make_shared<AudioClip>("Kick", 0.3f);
    // Has to come before the scene is built, because the name in the clip field is looked up while
    // the field is read.
    engine.GetAudioClips().Add(kick);
    const std::string text = R"({"objects": [
        {"name": "Speaker", "components": [{"type": "AudioSource", "fields": {
            "clip": "Kick", "volume": 0.25, "pitch": 1.5, "loop": true, "playOnAwake": true}}]},
        {"name": "Mute", "components": [{"type": "AudioSource", "fields": {"clip": null}}]}]})";
    const platform::SceneFile file = platform::SceneFile::Parse("speaker.json", text);
    // The lambda holds a copy of the parsed file, so building does not depend on the local
    // variable.
    engine.GetSceneManager().Register("speaker", [file](platform::Scene& scene) { file.Build(scene); });
    // Stops the test if the load fails, since the lines below dereference what they find in the
    // scene.
    ASSERT_TRUE(engine.GetSceneManager().Load("speaker"));
    const AudioSource* source = engine.ActiveScene().FindPath("/Speaker")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // The source shares the clip object from the list instead of getting a copy, so the pointers
    // are equal.
    EXPECT_EQ(source->clip, kick);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_TRUE(source->IsPlaying()) << "playOnAwake starts it when the scene wakes";
    // A null in the file is accepted and means no clip, unlike a name that matches none.
    EXPECT_EQ(engine.ActiveScene().FindPath("/Mute")->GetComponent<AudioSource>()->clip, nullptr);
}

TEST_F(AudioClipsTest, AClipFieldNamingNoClipIsALoaderFault) {
    // One clip exists, so the misspelt and the lower-case name fail because the match is exact,
    // and not because the list is empty.
    engine.GetAudioClips().Add(std::make_shared<AudioClip>("Kick", 0.3f));
    // The value is raw JSON, so a text brings its own quotation marks along. That lets the rows
    // try a number and an object as well.
    struct Case {
        std::string value;
        std::string found;
    };
    const std::vector<Case> cases = {
        {.value = R"("Kik")", .found = "the text 'Kik'"},
        {.value = R"("kick")", .found = "the text 'kick'"},
        {.value = "4", .found = "the number 4"},
        {.value = R"({"name": "Kick"})", .found = "an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The value is placed into the source's clip field as it is. The message names the object,
        // the component and the field, and ends with what was found there.
        EXPECT_EQ(SceneFaultOf(R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource",
                                   "fields": {"clip": )" +
                               c.value + "}}]}]}"),
                  "speaker.json: object /Speaker, component AudioSource, field clip: expected the name of a "
                  "sound clip, found " +
                      c.found);
    }
}

} // namespace
