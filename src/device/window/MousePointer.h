// MousePointer: the left mouse button as the game's one pointer (the finger): presses, drags and
// releases queued on platform::Input at screen pixels.
//
// GLFW gives the cursor in window coordinates from the top left; the engine wants framebuffer pixels from
// the bottom left, y up. The two differ by the framebuffer-to-window ratio where the screen scales.
// Only a held button moves the pointer, as only a touching finger does.
#pragma once

#include <glm/vec2.hpp>

namespace platform {
class Input;
}

namespace device::window {

class MousePointer {
public:
    explicit MousePointer(platform::Input& input) : input_(input) {}

    void SetSizes(glm::ivec2 framebuffer, glm::ivec2 window);
    void Button(bool pressed, glm::dvec2 cursor);
    void Move(glm::dvec2 cursor);

    // The cursor's place on screen, in framebuffer pixels from the bottom left.
    glm::vec2 ToScreen(glm::dvec2 cursor) const;

private:
    platform::Input& input_;
    glm::ivec2 framebuffer_{1, 1};
    glm::ivec2 window_{1, 1};
    bool held_ = false;
};

} // namespace device::window
