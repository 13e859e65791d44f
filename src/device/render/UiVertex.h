// UiVertex: one corner of a UI quad as the UI program reads it.
//
// Every quad of a frame, whatever it shows, goes through the one program, so its mode travels with the
// vertex: a flat colour, a rounded rectangle cut out by a distance field, a glyph of the font atlas, or
// a sprite's texels.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace device::render {

enum class UiMode : std::uint8_t { Solid = 0, RoundedRect = 1, Glyph = 2, Sprite = 3 };

struct UiVertex {
    // Clip space, already through the canvas's matrices (w is the depth for a world-space canvas).
    glm::vec4 position{0.0f};
    // Display colour with straight alpha, 0..255.
    std::uint8_t colour[4] = {0, 0, 0, 0};
    // Texture coordinates (glyph, sprite), or the point relative to the rectangle's centre (rounded).
    glm::vec2 coord{0.0f};
    // Rounded: half the rectangle's size, its corner radius and how far its edge fades, in the units of
    // `coord`. Glyph: w is how far the edge fades, in the atlas's distance units (0 for a crisp edge).
    glm::vec4 shape{0.0f};
    float mode = 0.0f;
};

} // namespace device::render
