/*
 * Keeps a scene's tweens and steps them on each Advance. Ending a tween only sets its `finished`
 * flag; RemoveFinished erases flagged entries later, after the pass when one is under way. The
 * counts skip flagged entries, so callers see a stopped tween as gone at once, even while its
 * state is still in the list.
 */
#include "platform/motion/TweenRunner.h"

#include "platform/core/EngineContext.h"
#include "platform/motion/TweenState.h"

#include <algorithm>

namespace platform {

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

void TweenRunner::Add(std::shared_ptr<TweenState> tween) {
    tween->bornFrame = EngineContext::Current().GetTime().FrameCount();
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    // Only the tweens that existed before this step; the bound is checked again because a handler may
    // clear the runner.
    const long frame = EngineContext::Current().GetTime().FrameCount();
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // Held for the step: a handler may clear the runner while this tween is running.
        const std::shared_ptr<TweenState> tween = tweens_[i];
        // The frame test also holds back tweens that a handler adds after clearing the runner,
        // which can land at an index below `count`.
        if (tween->bornFrame == frame) {
            continue;
        }
        tween->Advance(tween->unscaled ? unscaledDeltaTime : deltaTime);
    }
    advancing_ = false;
    RemoveFinished();
}

void TweenRunner::Clear() {
    for (const auto& tween : tweens_) {
        // The flag reaches a step that still holds this tween after the list is emptied.
        tween->finished = true;
    }
    tweens_.clear();
}

void TweenRunner::StopAll(const GameObject& target) {
    for (const auto& tween : tweens_) {
        if (!tween->finished && tween->IsTargetOf(target)) {
            tween->finished = true;
        }
    }
    // Erasing during a pass would shift later tweens to lower indices, and the loop in Advance
    // would pass over some.
    if (!advancing_) {
        RemoveFinished();
    }
}

int TweenRunner::CountOf(const GameObject& target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&target](const auto& tween) {
        return !tween->finished && tween->IsTargetOf(target);
    }));
}

int TweenRunner::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return !tween->finished; }));
}

void TweenRunner::RemoveFinished() {
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& tween) { return tween->finished; });
}

} // namespace platform
