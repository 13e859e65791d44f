/*
 * Sweeps a profile of rows around the y axis and appends the resulting grid of vertices and
 * triangles to a mesh that may already hold others.
 */
#include "device/models/SurfaceOfRevolution.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace device::models {

glm::vec3 SurfaceOfRevolution::Direction(float degrees) {
    const float angle = glm::radians(degrees);
    // 0 degrees faces +z and 90 faces +x.
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

void SurfaceOfRevolution::Add(render::MeshData& mesh, const std::vector<Row>& rows, int segments,
                              float fromDegrees, float toDegrees) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Row& row : rows) {
        // One column more than segments, so a full turn repeats its first positions with u at 1.
        // Segments must be at least 1, as u divides by it.
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 out = Direction(fromDegrees + (toDegrees - fromDegrees) * u);
            glm::vec3 normal = out * row.normal.x + glm::vec3(0.0f, row.normal.y, 0.0f);
            // A zero normal can't be normalized, so it becomes straight up.
            normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0.0f, 1.0f, 0.0f);
            mesh.vertices.push_back({.position = out * row.radius + glm::vec3(0.0f, row.y, 0.0f),
                                     .normal = normal,
                                     .uv = {u, row.v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t i = 0; i + 1 < rows.size(); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            const std::uint32_t a = first + i * row + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + row;
            const std::uint32_t d = c + 1;
            // Counter-clockwise from outside when rows rise in y and the angle increases.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
}

} // namespace device::models
