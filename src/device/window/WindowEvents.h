// WindowEvents: what the desktop window reports to whoever plays in it: its size, the left mouse button
// and the cursor, focus and iconification. Positions are GLFW's window coordinates (origin top left).
#pragma once

#include <glm/vec2.hpp>

namespace device::window {

class WindowEvents {
public:
    virtual ~WindowEvents() = default;

    // The framebuffer's size in pixels, and the window's in window coordinates (they differ on screens
    // that scale).
    virtual void OnResize(glm::ivec2 framebuffer, glm::ivec2 window) = 0;
    virtual void OnPointerButton(bool pressed, glm::dvec2 cursor) = 0;
    virtual void OnCursorMove(glm::dvec2 cursor) = 0;
    virtual void OnFocus(bool focused) = 0;
    virtual void OnIconify(bool iconified) = 0;
};

} // namespace device::window
