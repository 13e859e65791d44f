// SkinnedMesh: a mesh with blend shapes (morph targets) whose weights the game and animations set.
//
// Weights are nominally 0 (shape off) to 100 (shape fully on). Like the classic engine, the mesh stores
// whatever it is given: the customer's expression shape is driven up to 150 to exaggerate it, so
// clamping at 100 would flatten the game's own values. The renderer reads the weights later.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

class SkinnedMesh : public Component {
public:
    // The procedural mesh's name, for the renderer.
    std::string mesh;
    // How many blend shapes the mesh has; valid indices are 0 .. blendShapeCount - 1. A file gives at
    // most kMostBlendShapes (the shop's meshes have up to 8).
    static constexpr int kMostBlendShapes = 1024;
    int blendShapeCount = 8;

    static void Describe(TypeBuilder<SkinnedMesh>& type);

    // Stores `weight` as given (no clamping). An index outside the mesh logs a warning, once per index,
    // and changes nothing.
    void SetBlendShapeWeight(int index, float weight);
    // The stored weight; 0 for an index outside the mesh.
    float GetBlendShapeWeight(int index) const;
    int BlendShapeCount() const { return blendShapeCount > 0 ? blendShapeCount : 0; }

private:
    bool InRange(int index) const { return index >= 0 && index < BlendShapeCount(); }

    // Sized on demand: a designer may change blendShapeCount after the component was made.
    std::vector<float> weights_;
    std::set<int> warnedIndices_;
};

} // namespace platform
