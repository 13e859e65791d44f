// GpuMesh: one MeshData uploaded once: its vertex array, vertex and index buffers, and, for a mesh with
// blend shapes, what it needs to morph its vertices for a draw.
//
// Vertex attributes: 0 position, 1 normal, 2 texture coordinates, 9 colour; the per-instance attributes
// the mesh pass fills (MeshInstance, 3 to 8) are enabled on the same vertex array. Made and used on the
// thread whose context is current.
#pragma once

#include "device/gl/GlObject.h"
#include "device/render/Frustum.h"
#include "device/render/MeshData.h"

#include <optional>
#include <span>
#include <vector>

namespace device::render {

class GpuMesh {
public:
    // `order` places the mesh among others where draws must keep one order (blending), the same on every
    // machine: the order meshes were made in, never where they happen to sit in memory.
    GpuMesh(MeshData data, unsigned order);

    unsigned VertexArray() const { return vertexArray_.Name(); }
    int IndexCount() const { return static_cast<int>(indexCount_); }
    long TriangleCount() const { return static_cast<long>(indexCount_ / 3); }
    bool IsPlaceholder() const { return placeholder_; }
    unsigned Order() const { return order_; }
    bool HasTargets() const { return !targets_.empty(); }
    int TargetCount() const { return static_cast<int>(targets_.size()); }
    // A sphere around every vertex, for culling; none for a mesh whose blend shapes move its vertices
    // (drawn whenever its layer is seen) or one without vertices.
    const std::optional<BoundingSphere>& Bounds() const { return bounds_; }

    // Uploads the vertices moved by `weights` (0 to 100 a shape, more exaggerates; shapes the mesh has
    // no target for are left out). Nothing is sent when the weights are those of the last call.
    void Morph(std::span<const float> weights);

private:
    gl::GlObject vertexArray_;
    gl::GlObject vertices_;
    gl::GlObject indices_;
    std::size_t indexCount_ = 0;
    bool placeholder_ = false;
    unsigned order_ = 0;
    std::optional<BoundingSphere> bounds_;
    // Kept only for meshes with targets.
    std::vector<MeshVertex> base_;
    std::vector<std::vector<glm::vec3>> targets_;
    std::vector<MeshVertex> morphed_;
    std::vector<float> lastWeights_;
};

} // namespace device::render
