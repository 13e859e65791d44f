/*
 * Converts window cursor positions with the sizes last accepted by SetSizes and hands them to the
 * input as presses, moves and releases.
 */
#include "device/window/MousePointer.h"

#include "platform/input/Input.h"

namespace device::window {

void MousePointer::SetSizes(glm::ivec2 framebuffer, glm::ivec2 window) {
    // An iconified window reports nothing to scale by; the last real sizes stay.
    if (framebuffer.x > 0 && framebuffer.y > 0 && window.x > 0 && window.y > 0) {
        framebuffer_ = framebuffer;
        window_ = window;
    }
}

glm::vec2 MousePointer::ToScreen(glm::dvec2 cursor) const {
    const glm::dvec2 scale = glm::dvec2(framebuffer_) / glm::dvec2(window_);
    // With a framebuffer of 1080x1920 on a window of 540x960 the scale is 2, so cursor (100, 200)
    // becomes (200, 1920 - 400), that is (200, 1520).
    return {static_cast<float>(cursor.x * scale.x), static_cast<float>(framebuffer_.y - cursor.y * scale.y)};
}

void MousePointer::Button(bool pressed, glm::dvec2 cursor) {
    // A repeated state is dropped, so presses and releases reach the input strictly in turn.
    if (pressed == held_) {
        return;
    }
    held_ = pressed;
    if (pressed) {
        input_.Press(ToScreen(cursor));
    } else {
        input_.Release(ToScreen(cursor));
    }
}

void MousePointer::Move(glm::dvec2 cursor) {
    if (held_) {
        input_.MoveTo(ToScreen(cursor));
    }
}

} // namespace device::window
