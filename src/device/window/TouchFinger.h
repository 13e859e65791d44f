// TouchFinger: which of a screen's touches and clicks is the game's one pointer (the finger), told on to
// WindowEvents as presses, moves and releases.
//
// The first touch to land is the finger until it lifts; touches that land meanwhile are ignored all their
// life, even after the finger has gone. The mouse's left button plays while no finger is down, and a
// touch that lands while it is held waits its turn in the same way.
#pragma once

#include "device/window/WindowEvents.h"

#include <glm/vec2.hpp>
#include <set>

namespace device::window {

class TouchFinger {
public:
    enum class Phase { Down, Move, Up };

    explicit TouchFinger(WindowEvents& events) : events_(events) {}

    // A touch (by the browser's identifier) at a point in window coordinates.
    void Touch(Phase phase, long id, glm::dvec2 point);
    // The mouse; only the left button (0) presses.
    void Mouse(Phase phase, int button, glm::dvec2 point);

private:
    WindowEvents& events_;
    bool fingerDown_ = false;
    long finger_ = 0;
    bool mouseHeld_ = false;
    // Touches that landed while another pointer was down.
    std::set<long> ignored_;
};

} // namespace device::window
