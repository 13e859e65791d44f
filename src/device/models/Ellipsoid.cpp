/*
 * Turns a half circle of diameter 1 round the y axis, then scales every vertex to the wanted size
 * and corrects its normal.
 */
#include "device/models/Ellipsoid.h"

#include "device/models/SurfaceOfRevolution.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace device::models {

render::MeshData Ellipsoid::Build() const {
    std::vector<SurfaceOfRevolution::Row> rows;
    for (int k = 0; k <= rings; ++k) {
        const float v = static_cast<float>(k) / static_cast<float>(rings);
        // Runs from -90 degrees to 90, both poles included, so there are rings + 1 rows; `rings`
        // divides above and must not be 0.
        const float angle = -glm::half_pi<float>() + glm::pi<float>() * v;
        const glm::vec2 normal{std::cos(angle), std::sin(angle)};
        rows.push_back({.radius = 0.5f * normal.x, .y = 0.5f * normal.y, .normal = normal, .v = v});
    }
    render::MeshData mesh;
    SurfaceOfRevolution::Add(mesh, rows, segments, 0.0f, 360.0f);
    for (render::MeshVertex& vertex : mesh.vertices) {
        vertex.position *= size;
        // A stretched sphere's normal is the sphere's divided by the stretch.
        vertex.normal = glm::normalize(vertex.normal / glm::max(size, glm::vec3(1e-6f)));
    }
    return mesh;
}

} // namespace device::models
