/*
 * Keeps blend-shape weights by index in a vector that grows when a write needs it, so a shape that
 * was never set reads as 0.
 */
#include "platform/animation/SkinnedMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

void SkinnedMesh::Describe(TypeBuilder<SkinnedMesh>& type) {
    type.Field<&SkinnedMesh::mesh>("mesh").Count<&SkinnedMesh::blendShapeCount, kMostBlendShapes>(
        "blendShapeCount");
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    if (!InRange(index)) {
        // Once per index: an animation or a tween would otherwise repeat the line every frame.
        if (warnedIndices_.insert(index).second) {
            Log::Warning("SkinnedMesh on " + GetGameObject().Name() + ": blend shape " +
                         std::to_string(index) + " does not exist (the mesh has " +
                         std::to_string(BlendShapeCount()) + ").");
        }
        return;
    }
    const auto slot = static_cast<std::size_t>(index);
    // Grows to the full count at once: with 8 shapes, a first write to index 2 makes 8 zeros. If
    // the count later becomes 10, writing index 9 extends the vector and keeps the old weights.
    if (weights_.size() <= slot) {
        weights_.resize(static_cast<std::size_t>(BlendShapeCount()), 0.0f);
    }
    weights_[slot] = weight;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    // A negative index becomes a huge slot here, but InRange is tested before the slot is used.
    const auto slot = static_cast<std::size_t>(index);
    return InRange(index) && slot < weights_.size() ? weights_[slot] : 0.0f;
}

} // namespace platform
