// UiDrawList: a frame's UI as quads in drawing order, and the runs of them that share a texture.
//
// A run binds two textures, the font's atlas for glyphs and a picture for sprites, so labels and sprites
// from one sheet share a run. Quads that sample nothing (flat and rounded ones) fit in any run, so a run
// only ends where a quad needs a font or picture texture other than the run's. The lists keep their
// capacity from frame to frame.
#pragma once

#include "device/render/UiVertex.h"
#include "platform/core/Color.h"
#include "platform/ui/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace device::render {

// One quad before it goes to clip space: a rectangle in its object's own units.
struct UiQuad {
    platform::Rect rect;
    // What the fragment sees at the rectangle's lower-left and upper-right corners (UiVertex::coord).
    glm::vec2 coordAtMin{0.0f};
    glm::vec2 coordAtMax{0.0f};
    // UiVertex::shape.
    glm::vec4 shape{0.0f};
    UiMode mode = UiMode::Solid;
    // Display colour, straight alpha.
    platform::Color colour{1.0f};
    // 0 when the quad samples nothing; the font's atlas for a glyph, the picture for a sprite.
    unsigned texture = 0;
};

struct UiBatch {
    // What glyphs sample, and what sprites sample; 0 for none.
    unsigned texture = 0;
    unsigned spriteTexture = 0;
    int firstQuad = 0;
    int quadCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Appends `quad`, its corners taken through `toClip` (object units to clip space).
    void Add(const glm::mat4& toClip, const UiQuad& quad);

    // Four a quad: lower left, lower right, upper right, upper left.
    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

} // namespace device::render
