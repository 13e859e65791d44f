/*
 * Sets the resource folder before the settings are read from it, then loads the sounds, and last
 * registers the scene under its own name and loads it.
 */
#include "app/GameData.h"

#include "app/Assets.h"
#include "game/services/GameSettings.h"
#include "platform/audio/AudioClips.h"
#include "platform/data/Resources.h"
#include "platform/engine/Engine.h"

namespace app {

platform::SceneFile GameData::Load(platform::Engine& engine, const std::string& scenePath) {
    platform::Resources::SetRoot(Assets::Root() + "/resources");
    platform::Resources::LoadAll<TARSEL::GameSettings>();
    engine.GetAudioClips().Load(Assets::Root() + "/sounds/sounds.json");
    platform::SceneFile file = platform::SceneFile::Read(scenePath);
    // The lambda holds its own copy of file, so building the scene again works after this function
    // has returned.
    engine.GetSceneManager().Register(file.SceneName(),
                                      [file](platform::Scene& scene) { file.Build(scene); });
    engine.GetSceneManager().Load(file.SceneName());
    return file;
}

} // namespace app
