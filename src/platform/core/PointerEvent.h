// PointerEvent: what a press, drag or release over a collider tells its component.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

struct PointerEvent {
    // Screen position in pixels, origin bottom left, y up.
    glm::vec2 position{0.0f, 0.0f};
    // Movement since the previous event of this press.
    glm::vec2 delta{0.0f, 0.0f};
    int pointerId = 0;
};

} // namespace platform
