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
