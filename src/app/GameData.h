// GameData: the shipped game's data loaded into an engine as a run starts it: the settings asset, the
// sound clips and the scene with its files, then the scene's first load.
#pragma once

#include "platform/data/SceneFile.h"

#include <string>

namespace platform {
class Engine;
}

namespace app {

class GameData {
public:
    // The settings asset is read on first use; it is checked now, so a broken file stops the start
    // instead of the game in the middle of play. The scene names its clips, so they come first. Throws
    // SceneFileError naming the broken file. The scene file returned shares the parsed files with the
    // one the engine reloads from.
    static platform::SceneFile Load(platform::Engine& engine, const std::string& scenePath);
};

} // namespace app
