/*
 * Uploads a mesh's vertices and indices once and records their layout in a vertex array. A mesh
 * with targets also keeps its vertices in memory, and Morph rebuilds positions from them and sends
 * them to the same vertex buffer. Meshes without targets get a bounding sphere instead, since
 * their vertices never move.
 */
#include "device/render/GpuMesh.h"

#include "device/gl/BufferOffset.h"
#include "device/render/MeshInstance.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace device::render {
namespace {

// After the per-instance attributes (MeshInstance, 3 to 8).
constexpr unsigned kColourLocation = MeshInstance::kFirstLocation + MeshInstance::kLocationCount;

// Needs the mesh's vertex array and vertex buffer bound, because each pointer call records the
// buffer bound at that moment.
void PointVertexAttributes() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          gl::BufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          gl::BufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          gl::BufferOffset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kColourLocation);
    glVertexAttribPointer(kColourLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          gl::BufferOffset(offsetof(MeshVertex, colour)));
}

// The box's centre and the farthest vertex from it: not the smallest sphere, but one that holds them all.
BoundingSphere SphereAround(const std::vector<MeshVertex>& vertices) {
    // Reads the first vertex, so the list must not be empty; the constructor checks that.
    glm::vec3 low = vertices.front().position;
    glm::vec3 high = low;
    for (const MeshVertex& vertex : vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    BoundingSphere sphere{.centre = (low + high) * 0.5f, .radius = 0.0f};
    for (const MeshVertex& vertex : vertices) {
        sphere.radius = std::max(sphere.radius, glm::length(vertex.position - sphere.centre));
    }
    return sphere;
}

} // namespace

GpuMesh::GpuMesh(MeshData data, unsigned order)
    : vertexArray_(gl::GlKind::VertexArray), vertices_(gl::GlKind::Buffer), indices_(gl::GlKind::Buffer),
      indexCount_(data.indices.size()), placeholder_(data.placeholder), order_(order) {
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), data.targets.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    PointVertexAttributes();
    MeshInstance::Enable();
    // The index buffer binding belongs to the vertex array, so it is made while that is still
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    if (data.targets.empty() && !data.vertices.empty()) {
        bounds_ = SphereAround(data.vertices);
    }
    if (!data.targets.empty()) {
        targets_ = std::move(data.targets);
        // Copied before the next line moves the vertices away.
        morphed_ = data.vertices;
        base_ = std::move(data.vertices);
    }
}

void GpuMesh::Morph(std::span<const float> weights) {
    if (targets_.empty()) {
        return;
    }
    // Targets beyond the given weights count as 0, and surplus weights are ignored.
    const std::size_t used = std::min(weights.size(), targets_.size());
    if (lastWeights_.size() == used &&
        std::equal(lastWeights_.begin(), lastWeights_.end(), weights.begin())) {
        return;
    }
    lastWeights_.assign(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(used));
    for (std::size_t v = 0; v < base_.size(); ++v) {
        // Starts from the unmorphed position each time, so repeated calls don't add up.
        glm::vec3 position = base_[v].position;
        for (std::size_t t = 0; t < used; ++t) {
            if (weights[t] != 0.0f && v < targets_[t].size()) {
                // Targets hold offsets: weight 50 moves a vertex by half of its offset, 150 by one
                // and a half. A target shorter than the mesh leaves the remaining vertices alone.
                position += targets_[t][v] * (weights[t] / 100.0f);
            }
        }
        // Only positions change; normals stay as they were built.
        morphed_[v].position = position;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(morphed_.size() * sizeof(MeshVertex)),
                    morphed_.data());
}

} // namespace device::render
