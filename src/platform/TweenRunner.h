// TweenRunner: the scene's running tweens, advanced once a frame.
#pragma once

#include <memory>
#include <vector>

namespace platform {

class GameObject;
struct TweenState;

class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    void Advance(float deltaTime, float unscaledDeltaTime);
    void Clear();
    void StopAll(const GameObject& target);
    int CountOf(const GameObject& target) const;
    int Count() const;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

} // namespace platform
