/*
 * Queues pointer actions as they arrive, then turns them one by one into held, went-down and
 * went-up state, and keeps axis values by name. Press, MoveTo and Release leave the pointer state
 * alone; a frame calls BeginFrame once, then Apply for each action it returned.
 */
#include "platform/input/Input.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Log.h"

#include <utility>

namespace platform {

Input::Input() : axes_{{"Horizontal", 0.0f}, {"Vertical", 0.0f}} {}

Input& Input::Main() {
    return EngineContext::Current().Module<Input>();
}

void Input::Press(glm::vec2 screen) {
    queue_.push_back({ActionKind::Press, screen});
}

void Input::MoveTo(glm::vec2 screen) {
    queue_.push_back({ActionKind::Move, screen});
}

void Input::Release(glm::vec2 screen) {
    queue_.push_back({ActionKind::Release, screen});
}

float Input::GetAxis(std::string_view name) const {
    const auto it = axes_.find(name);
    if (it != axes_.end()) {
        return it->second;
    }
    if (warnedAxes_.insert(std::string(name)).second) {
        Log::Warning("Input: no axis named '" + std::string(name) + "'; it reads 0.");
    }
    return 0.0f;
}

void Input::SetAxis(std::string_view name, float value) {
    const auto it = axes_.find(name);
    if (it != axes_.end()) {
        it->second = value;
    } else {
        axes_.emplace(std::string(name), value);
    }
}

std::vector<Input::Action> Input::BeginFrame() {
    wentDown_ = false;
    wentUp_ = false;
    // The queue is left empty, so an action queued while this batch is being handled waits for the
    // next frame.
    return std::exchange(queue_, {});
}

bool Input::Apply(const Action& action) {
    position_ = action.position;
    switch (action.kind) {
    case ActionKind::Press:
        if (held_) {
            return false;
        }
        held_ = true;
        // A press and a release in one batch end with held_ false but both edge flags true, so a
        // quick tap is still seen.
        wentDown_ = true;
        return true;
    case ActionKind::Release:
        if (!held_) {
            return false;
        }
        held_ = false;
        wentUp_ = true;
        return true;
    case ActionKind::Move:
        break;
    }
    return false;
}

} // namespace platform
