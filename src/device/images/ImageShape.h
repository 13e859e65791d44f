// ImageShape: one drawing step of a generated picture, in the picture's pixels (x right, y down from its
// top-left corner), as an image file describes it (assets/images/README.md).
//
// Every kind is a signed distance field (negative inside), so edges are smoothed over one pixel whatever
// the shape. Fields a kind does not use keep their defaults.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <vector>

namespace device::images {

enum class ShapeKind {
    // A rectangle at `at` of `size`, its corners rounded by `radius` (half its height makes a pill).
    Rect,
    // A disc at `center` of `radius`; with `ring` > 0 only a ring that wide, centred on the radius.
    Circle,
    // A line of `width` through `points` with round ends, dashed by `dash` (on, off) when off > 0.
    Line,
    // A filled outline through `points` (either winding), grown by `radius` to round its corners.
    Polygon,
    // Bands `width` wide every `spacing` pixels, across the direction `angle` degrees from +x.
    Stripes,
    // Discs of `radius` on a grid of `cell` pixels, every other row shifted half a cell when `stagger`.
    Dots,
    // Ticks `width` wide and `length` long every `spacing` pixels along x, from the top edge, or the
    // bottom one with `fromBottom`.
    Ticks,
    // Threads of a plain weave: in cells of `cell` pixels, alternately along x and along y, `width` wide.
    Weave,
};

// A soft copy of the shape under it, moved by `offset` and blurred over `blur` pixels.
struct ImageShadow {
    float blur = 8.0f;
    glm::vec2 offset{0.0f, 4.0f};
    // Straight alpha, 0..1 display colour.
    glm::vec4 colour{0.0f};
};

// A shape that paints nothing but keeps what is painted before it only inside it, or only outside it.
enum class ShapeClip { None, Inside, Outside };

struct ImageShape {
    ShapeKind kind = ShapeKind::Rect;
    ShapeClip clip = ShapeClip::None;
    // Straight alpha, 0..1 display colour, its alpha already times the shape's `alpha`.
    glm::vec4 colour{1.0f};

    glm::vec2 at{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    float ring = 0.0f;
    std::vector<glm::vec2> points;
    // A line that runs on from its last point back to its first.
    bool closed = false;
    // A line drawn as a smooth curve through its points (the game's paths' curve) instead of straight.
    bool smooth = false;
    glm::vec2 dash{0.0f};
    float width = 1.0f;
    float spacing = 16.0f;
    float angle = 0.0f;
    float length = 8.0f;
    float offset = 0.0f;
    bool fromBottom = false;
    bool stagger = false;
    glm::vec2 cell{16.0f};

    // An outline `border` pixels wide inside the edge, in `borderColour`.
    float border = 0.0f;
    glm::vec4 borderColour{0.0f};
    std::optional<ImageShadow> shadow;
};

} // namespace device::images
