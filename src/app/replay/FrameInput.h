// FrameInput: what one frame of a recorded session takes in from outside the engine, and the header that
// says how the session began.
//
// Pointer actions are the only input the game reads directly; the touch-pad axes follow from them inside
// the engine, so they are kept only to check that a replay goes the same way. Focus and iconification
// pause the clock, a window's frames last what they really lasted, and the screen's size lays the UI out:
// each is kept at the frame it changed.
#pragma once

#include "platform/input/Input.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The window's focus as the pause sees it; a run without a window is always focused and shown.
struct WindowFocus {
    bool focused = true;
    bool iconified = false;

    bool operator==(const WindowFocus&) const = default;
};

struct SessionHeader {
    std::string version;
    std::uint32_t seed = 0;
    glm::ivec2 screen{0, 0};
    // The scene file the session started in; empty for the shipped shop.
    std::string scene;
};

struct FrameInput {
    // The frame that takes the input in, as the trace numbers frames (the first is 1).
    long frame = 0;
    std::optional<glm::ivec2> screen;
    std::optional<bool> focused;
    std::optional<bool> iconified;
    // The frame's real duration; a frame without one lasts the headless frame time.
    std::optional<float> seconds;
    std::vector<platform::Input::Action> actions;
    // The touch-pad axes (horizontal, vertical) after the frame's input step.
    std::optional<glm::vec2> axes;
};

} // namespace app
