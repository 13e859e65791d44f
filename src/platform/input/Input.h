// Input: the pointer and the named axes, as the game reads them during a frame.
//
// The device, a test or the autoplay bot queues pointer actions (Press, MoveTo, Release) at screen
// pixels; the engine applies them at the start of the next frame, in the order they came, and the
// PointerRouter turns them into press, drag and release callbacks. There is one pointer (a finger or the
// left mouse button, button 0). The axes "Horizontal" and "Vertical" are written by the on-screen touch
// pad and read 0 while nobody holds it.
#pragma once

#include "platform/core/EngineContext.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Input : public EngineModule {
public:
    enum class ActionKind { Press, Move, Release };
    // One queued pointer action at a screen position (pixels, origin bottom left, y up).
    struct Action {
        ActionKind kind;
        glm::vec2 position;
    };

    Input();

    // The input of the running engine.
    static Input& Main();

    // Device side: queue the pointer going down, moving or going up, for the next frame.
    void Press(glm::vec2 screen);
    void MoveTo(glm::vec2 screen);
    void Release(glm::vec2 screen);

    // The pointer's screen position in pixels, z 0 (screen points with a depth read the same way).
    glm::vec3 MousePosition() const { return {position_, 0.0f}; }
    // Held now; only button 0 exists.
    bool GetMouseButton(int button) const { return button == 0 && held_; }
    // Went down (up) during this frame's input step.
    bool GetMouseButtonDown(int button) const { return button == 0 && wentDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && wentUp_; }

    // A named axis; an unknown name is a designer's typo: one warning per name, and it reads 0.
    float GetAxis(std::string_view name) const;
    // Touch-pad side: sets a named axis (adding the name when it is new).
    void SetAxis(std::string_view name, float value);

    // The actions queued for the next frame, in order (what a recording of the session keeps).
    const std::vector<Action>& Queued() const { return queue_; }

    // Engine side: starts the frame's input step and hands over the actions queued since the last one.
    std::vector<Action> BeginFrame();
    // Engine side: applies one action to the pointer state; false when it changes nothing but the
    // position (a press while already down, a release while up), so it counts as a move.
    bool Apply(const Action& action);

private:
    std::vector<Action> queue_;
    glm::vec2 position_{0.0f};
    bool held_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    std::map<std::string, float, std::less<>> axes_;
    mutable std::set<std::string, std::less<>> warnedAxes_;
};

} // namespace platform
