// GpuMesh: one MeshData uploaded once: its vertex array, vertex and index buffers, and, for a mesh with
// blend shapes, what it needs to morph its vertices for a draw.
//
// Vertex attributes: 0 position, 1 normal, 2 texture coordinates, 9 colour; the per-instance attributes
// the mesh pass fills (MeshInstance, 3 to 8) are enabled on the same vertex array. Made and used on the
// thread whose context is current.
#pragma once

#include "device/gl/GlObject.h"
#include "device/render/MeshData.h"

#include <span>
#include <vector>

namespace device::render {

class GpuMesh {
public:
    explicit GpuMesh(MeshData data);

    unsigned VertexArray() const { return vertexArray_.Name(); }
    int IndexCount() const { return static_cast<int>(indexCount_); }
    long TriangleCount() const { return static_cast<long>(indexCount_ / 3); }
    bool IsPlaceholder() const { return placeholder_; }
    bool HasTargets() const { return !targets_.empty(); }
    int TargetCount() const { return static_cast<int>(targets_.size()); }

    // Uploads the vertices moved by `weights` (0 to 100 a shape, more exaggerates; shapes the mesh has
    // no target for are left out). Nothing is sent when the weights are those of the last call.
    void Morph(std::span<const float> weights);

private:
    gl::GlObject vertexArray_;
    gl::GlObject vertices_;
    gl::GlObject indices_;
    std::size_t indexCount_ = 0;
    bool placeholder_ = false;
    // Kept only for meshes with targets.
    std::vector<MeshVertex> base_;
    std::vector<std::vector<glm::vec3>> targets_;
    std::vector<MeshVertex> morphed_;
    std::vector<float> lastWeights_;
};

} // namespace device::render
