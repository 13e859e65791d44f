// SceneManager: which scene is loaded, and loading or reloading it between frames.
//
// A load requested during a frame happens after that frame's work: every object not kept across
// reloads is destroyed, the scene's tweens and delayed calls are dropped, and the scene is built anew.
// The engine's listeners are told as a load begins (EngineEvents::OnSceneLoading, before the old scene
// goes) and when the new scene is built and awake (OnSceneLoaded).
#pragma once

#include "platform/core/Scene.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Main();

    // Makes a scene loadable by name; the first one registered is the game's first scene (index 0).
    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.contains(name); }

    Scene& ActiveScene() { return scene_; }
    const std::string& ActiveSceneName() const { return scene_.Name(); }

    // Loads at once; for start-up, between frames.
    bool Load(const std::string& name);
    // Loads after the current frame.
    void RequestLoad(const std::string& name);
    void RequestReload() { RequestLoad(scene_.Name()); }
    // Loads the scene registered at `index` (0 is the first) after the current frame.
    void RequestLoad(int index);
    bool LoadPending() const { return pending_.has_value(); }
    // Engine side: applies the requested load, if any.
    void ApplyPendingLoad();

private:
    Scene scene_;
    std::map<std::string, Builder> builders_;
    std::vector<std::string> order_;
    std::optional<std::string> pending_;
};

} // namespace platform
