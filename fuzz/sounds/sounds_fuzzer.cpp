// The sound recipes: the input is a sound list (sounds/sounds.json), read into a fresh engine's clips as a
// run starts, and every clip synthesised as the device plays it (at a low sample rate, which runs the same
// code in a fraction of the time). A broken list may only end in SceneFileError.
#include "device/audio/ClipSynth.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr int kSampleRate = 4000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ScratchFolder& folder = fuzzing::ScratchFolder::Empty();
    folder.Write("sounds/sounds.json", std::string_view(reinterpret_cast<const char*>(data), size));
    const platform::LogCapture log;
    try {
        platform::Engine engine(0);
        platform::AudioClips& clips = engine.GetAudioClips();
        clips.Load(folder / "sounds/sounds.json");
        for (const std::string& name : clips.Names()) {
            device::audio::ClipSynth::Synthesise(*clips.Find(name), kSampleRate);
        }
    } catch (const platform::SceneFileError&) {
        // The one way a broken file may end.
    }
    return 0;
}
