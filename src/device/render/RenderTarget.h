// RenderTarget: the framebuffer a frame is drawn into: its GL name (0 for a window's own) and its size in
// pixels.
//
// After SceneRenderer::Draw the target holds display colour (sRGB-encoded bytes, as a screen or a PNG
// shows them), written by a shader and not by the framebuffer, so every host stores the same bytes. The
// UI draws over it in the same display space. Targets are plain RGBA8: a window's default framebuffer,
// WebGL 2's canvas and OffscreenFrame alike.
#pragma once

#include <glm/vec2.hpp>

namespace device::render {

struct RenderTarget {
    unsigned framebuffer = 0;
    glm::ivec2 size{0, 0};
};

} // namespace device::render
