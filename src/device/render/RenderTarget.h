// RenderTarget: the framebuffer a frame is drawn into: its GL name (0 for a window's own) and its size in
// pixels.
#pragma once

#include <glm/vec2.hpp>

namespace device::render {

struct RenderTarget {
    unsigned framebuffer = 0;
    glm::ivec2 size{0, 0};
};

} // namespace device::render
