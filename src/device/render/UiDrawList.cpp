/*
 * Turns quads into clip-space vertices and groups neighbours into batches as they arrive. Add
 * first picks or opens a batch, then appends four vertices; QuadCount is derived from the
 * vertices, so a new batch must read it before they are appended. Quads are never reordered, which
 * keeps the drawing order.
 */
#include "device/render/UiDrawList.h"

#include <glm/common.hpp>

#include <cmath>

namespace device::render {
namespace {

// Clamps first, so a channel of 1.2 stores 255 instead of wrapping; 0.5 rounds to 128.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::lround(glm::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

void UiDrawList::Clear() {
    vertices_.clear();
    batches_.clear();
}

void UiDrawList::Add(const glm::mat4& toClip, const UiQuad& quad) {
    const bool sprite = quad.mode == UiMode::Sprite;
    const auto slotOf = [sprite](UiBatch& batch) -> unsigned& {
        return sprite ? batch.spriteTexture : batch.texture;
    };
    // An unset slot accepts any texture. With font 5 bound, sprite 9 joins the run and fills its
    // sprite slot; a following sprite 7 starts a new run.
    const bool fitsLast = !batches_.empty() && (quad.texture == 0 || slotOf(batches_.back()) == 0 ||
                                                slotOf(batches_.back()) == quad.texture);
    if (!fitsLast) {
        batches_.push_back({.firstQuad = QuadCount()});
        if (batches_.size() > 1) {
            // The other slot carries on from the run before, so it need not end there too.
            UiBatch& before = batches_[batches_.size() - 2];
            batches_.back().texture = before.texture;
            batches_.back().spriteTexture = before.spriteTexture;
        }
    }
    if (quad.texture != 0) {
        slotOf(batches_.back()) = quad.texture;
    }
    ++batches_.back().quadCount;

    const glm::vec2 low = quad.rect.min;
    const glm::vec2 high = quad.rect.Max();
    const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const glm::vec2 coords[4] = {quad.coordAtMin,
                                 {quad.coordAtMax.x, quad.coordAtMin.y},
                                 quad.coordAtMax,
                                 {quad.coordAtMin.x, quad.coordAtMax.y}};
    UiVertex vertex;
    vertex.colour[0] = Channel(quad.colour.r);
    vertex.colour[1] = Channel(quad.colour.g);
    vertex.colour[2] = Channel(quad.colour.b);
    vertex.colour[3] = Channel(quad.colour.a);
    vertex.shape = quad.shape;
    vertex.mode = static_cast<float>(quad.mode);
    for (int i = 0; i < 4; ++i) {
        // The quad lies at z = 0 in its object's plane, and w is kept for the GPU to divide by.
        vertex.position = toClip * glm::vec4(corners[i], 0.0f, 1.0f);
        vertex.coord = coords[i];
        vertices_.push_back(vertex);
    }
}

} // namespace device::render
