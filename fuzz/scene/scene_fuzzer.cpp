// The scene reader, as a run starts the game: the input is a scene file with the files it may include,
// the palette beside its folder, the sound list and the settings (a FileBundle over a scratch assets
// folder: the scene is scenes/shop.json, the rest are named from the folder, e.g. scenes/shop/ui.json,
// palette.json, sounds/sounds.json, resources/GameSettings.json). A fresh engine with every game type
// loads it and plays a few frames; a broken file may only end in SceneFileError.
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/MainCamera.h"
#include "game/services/GameSettings.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "support/FileBundle.h"
#include "support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int kFrames = 8;

// What a fresh process starts with, for the state the game keeps outside its engine.
void ForgetEarlierRuns(const fuzzing::ScratchFolder& folder) {
    MainCamera::isFollow = false;
    GameManager::levelCounter = 1;
    GameManager::levelManager = 0;
    GameManager::attempts = 0;
    GameManager::isDownWear = false;
    TARSEL::GameSettings::ResetForTests();
    platform::Resources::SetRoot(folder / "resources");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string scenePath = "scenes/shop.json";
    const fuzzing::FileBundle bundle(data, size, scenePath);
    const fuzzing::ScratchFolder& folder = fuzzing::ScratchFolder::Empty();
    for (const auto& [path, bytes] : bundle.Files()) {
        folder.Write(path, bytes);
    }
    ForgetEarlierRuns(folder);
    const platform::LogCapture log;
    try {
        platform::Engine engine(0);
        if (bundle.Has("sounds/sounds.json")) {
            engine.GetAudioClips().Load(folder / "sounds/sounds.json");
        }
        const platform::SceneFile file = platform::SceneFile::Read(folder / scenePath);
        engine.GetSceneManager().Register(file.SceneName(),
                                          [file](platform::Scene& scene) { file.Build(scene); });
        if (engine.GetSceneManager().Load(file.SceneName())) {
            engine.RunFrames(kFrames);
        }
    } catch (const platform::SceneFileError&) {
        // The one way a broken file may end.
    }
    TARSEL::GameSettings::ResetForTests();
    return 0;
}
