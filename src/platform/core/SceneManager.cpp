/*
 * Maps scene names to builder functions and runs them on the single Scene it owns. Requests only
 * store a name, which ApplyPendingLoad later hands to Load. Load unloads, renames and rebuilds
 * that same Scene object, so references to the Scene outlive a load while those to its unloaded
 * objects do not.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/EngineContext.h"
#include "platform/core/EngineEvents.h"
#include "platform/core/Log.h"

namespace platform {

SceneManager& SceneManager::Main() {
    return EngineContext::Current().GetSceneManager();
}

void SceneManager::Register(std::string name, Builder builder) {
    // Registering a name again replaces its builder but keeps its index.
    if (!builders_.contains(name)) {
        order_.push_back(name);
    }
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::RequestLoad(int index) {
    if (index < 0 || index >= static_cast<int>(order_.size())) {
        Log::Error("Scene " + std::to_string(index) + " can not be loaded: only " +
                   std::to_string(order_.size()) + " scenes are registered.");
        return;
    }
    RequestLoad(order_[static_cast<std::size_t>(index)]);
}

bool SceneManager::Load(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("Scene '" + name + "' can not be loaded: no such scene.");
        return false;
    }
    const Builder builder = it->second;
    EngineContext::CurrentEvents().OnSceneLoading(name);
    scene_.Unload();
    scene_.SetName(name);
    scene_.Build(builder);
    EngineContext::CurrentEvents().OnSceneLoaded(scene_);
    return true;
}

void SceneManager::RequestLoad(const std::string& name) {
    // A later request replaces an earlier one; the name is first looked up in Load.
    pending_ = name;
}

void SceneManager::ApplyPendingLoad() {
    if (!pending_) {
        return;
    }
    const std::string name = *pending_;
    // Cleared before loading, so a request made while the scene builds is kept for the next call.
    pending_.reset();
    Load(name);
}

} // namespace platform
