// SceneText: builds and loads a scene written inline as scene-file text, for tests that describe their
// scenes in place, and reads back the fault such a text holds.
#pragma once

#include "platform/data/SceneFile.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"

#include <string>

namespace testing_support {

// The scene a file is registered as: its name without folder and ending.
inline std::string SceneTextName(const std::string& file) {
    const std::string name = file.substr(file.find_last_of('/') + 1);
    return name.substr(0, name.find_last_of('.'));
}

// The scene file `name` in tests/support/scenes, beside the parts the tests share; a scene text given
// this as its file can include them by their names there. The shop's managers, each one object:
//   managers/rig.json           the camera rig: /Rig with its MainCamera, the main /Rig/Camera (blur effect
//                               and source), the confetti /Rig/Confetti (hidden, 1 s) and /Rig/EntryCamera
//   managers/game-manager.json  /GameManager over /Levels, the poses /Poses/P0..P4 and /BlueWall, /PinkWall
//   managers/poses.json         /Poses: the measuring pose P1 at (0, 2.65, 6), the reveal's P4 at
//                               (110, 6, 175), the others at the origin
//   managers/ui.json            /UI with its UIManager and the screens it names, the level-complete panel
//                               /UI/Complete hidden
//   managers/audio.json         /Audio with the flow's sounds, every one playing the clip "Beep"
// A test writes its stage roots (/Levels/L0..L4) and walls itself, and any part it needs otherwise.
inline std::string SharedScenePath(const std::string& name) {
    return std::string(HEMLINE_TEST_SCENES_DIR) + "/" + name;
}

// Parses `text` as the scene file `file`, registers it under the file's name and loads it; whether it
// loaded. A fault in the text throws platform::SceneFileError.
inline bool LoadSceneText(platform::Engine& engine, const std::string& file, const std::string& text) {
    const platform::SceneFile scene = platform::SceneFile::Parse(file, text);
    engine.GetSceneManager().Register(SceneTextName(file), [scene](platform::Scene& s) { scene.Build(s); });
    return engine.GetSceneManager().Load(SceneTextName(file));
}

// Reads the scene file at `path` (with the files it includes), registers it under its name and loads it.
inline bool LoadSceneFile(platform::Engine& engine, const std::string& path) {
    const platform::SceneFile scene = platform::SceneFile::Read(path);
    engine.GetSceneManager().Register(scene.SceneName(), [scene](platform::Scene& s) { scene.Build(s); });
    return engine.GetSceneManager().Load(scene.SceneName());
}

// The message of the fault the text holds, or "" when it loads.
inline std::string SceneFaultOf(platform::Engine& engine, const std::string& file, const std::string& text) {
    try {
        LoadSceneText(engine, file, text);
    } catch (const platform::SceneFileError& e) {
        return e.what();
    }
    return "";
}

} // namespace testing_support
