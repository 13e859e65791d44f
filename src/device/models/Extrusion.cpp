/*
 * Builds a solid from a flat outline: a face at half the depth on either side of z = 0, then a
 * quad for each edge. Each quad has four vertices of its own, so the sides keep flat normals and
 * sharp corners. The outline may run either way round, as the sign of its area sets which way the
 * sides face.
 */
#include "device/models/Extrusion.h"

#include "device/models/MeshEdits.h"
#include "device/models/PolygonTriangulator.h"

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace device::models {

render::MeshData Extrusion::Build() const {
    render::MeshData mesh;
    // Fewer than three points enclose no area, so the mesh stays empty.
    if (outline.size() < 3) {
        return mesh;
    }
    const float half = depth * 0.5f;
    glm::vec2 low = outline.front();
    glm::vec2 high = outline.front();
    for (const glm::vec2& p : outline) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The floor keeps the uv division from dividing by 0 when the outline has no width or height.
    const glm::vec2 extent = glm::max(high - low, glm::vec2(1e-6f));
    for (const float z : {half, -half}) {
        std::vector<glm::vec3> points;
        std::vector<glm::vec2> uvs;
        for (const glm::vec2& p : outline) {
            points.emplace_back(p, z);
            uvs.push_back((p - low) / extent);
        }
        MeshEdits::AddPolygon(mesh, points, outline, {0.0f, 0.0f, z > 0.0f ? 1.0f : -1.0f}, uvs);
    }
    // Outward of an edge is to its right when the outline runs counter-clockwise, else to its left.
    const float turn = PolygonTriangulator::SignedArea(outline) < 0.0f ? -1.0f : 1.0f;
    float travelled = 0.0f;
    float perimeter = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // The whole length is needed first, as u is the share of it walked so far: on a square of
        // side 2 the second edge runs from 0.25 to 0.5.
        perimeter += glm::distance(outline[i], outline[(i + 1) % outline.size()]);
    }
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = b - a;
        const float length = glm::length(edge);
        // On a counter-clockwise outline, the edge from (0, 0) to (2, 0) gets (0, -1), away from
        // the solid above it.
        const glm::vec3 normal = length > 0.0f
                                     ? glm::vec3(turn * edge.y / length, -turn * edge.x / length, 0.0f)
                                     : glm::vec3(0.0f);
        const float u0 = travelled / std::max(perimeter, 1e-6f);
        travelled += length;
        const float u1 = travelled / std::max(perimeter, 1e-6f);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({.position = {a, -half}, .normal = normal, .uv = {u0, 0.0f}});
        mesh.vertices.push_back({.position = {b, -half}, .normal = normal, .uv = {u1, 0.0f}});
        mesh.vertices.push_back({.position = {b, half}, .normal = normal, .uv = {u1, 1.0f}});
        mesh.vertices.push_back({.position = {a, half}, .normal = normal, .uv = {u0, 1.0f}});
        // a to b to b-front: (b - a) x (+z) points to the edge's right, outward for a counter-clockwise run.
        if (turn > 0.0f) {
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        } else {
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 2, first + 1, first, first + 3, first + 2});
        }
    }
    return mesh;
}

} // namespace device::models
