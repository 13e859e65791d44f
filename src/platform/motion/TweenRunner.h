// TweenRunner: the scene's tweens, advanced once a frame after the delayed calls.
//
// Handlers may stop tweens or make new ones while the runner advances: it walks the tweens that existed
// when the step began, by index, and removes the finished ones after the pass. Tweens made during the
// step first advance in the next frame.
#pragma once

#include "platform/core/Scene.h"

#include <memory>
#include <vector>

namespace platform {

class GameObject;
struct TweenState;

class TweenRunner : public SceneModule {
public:
    static TweenRunner& Of(Scene& scene) { return scene.Module<TweenRunner>(); }

    TweenRunner();
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    void Add(std::shared_ptr<TweenState> tween);
    // One step: game-time tweens by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
    void Advance(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without running its handlers.
    void Clear();
    void OnSceneUnload() override { Clear(); }
    // Ends every tween of `target` without its completion handler.
    void StopAll(const GameObject& target);
    // Tweens of `target` that are running or waiting for their delay.
    int CountOf(const GameObject& target) const;
    int Count() const;

private:
    void RemoveFinished();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    bool advancing_ = false;
};

} // namespace platform
