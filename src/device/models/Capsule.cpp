/*
 * Lists the rings of two quarter circles from pole to pole and has SurfaceOfRevolution turn them
 * round the y axis; the straight side is simply the step between the two equators.
 */
#include "device/models/Capsule.h"

#include "device/models/SurfaceOfRevolution.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace device::models {

render::MeshData Capsule::Build() const {
    const int endRings = std::max(2, segments / 4);
    // Half the straight part: radius 0.5 and height 2 give 0.5. A height under two radii gives 0,
    // which leaves a sphere.
    const float body = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    const float total = std::max(height, 2.0f * radius);
    std::vector<SurfaceOfRevolution::Row> rows;
    // The bottom end from its pole to the equator, then the top end from its equator to the pole.
    for (int end = 0; end < 2; ++end) {
        const float centre = end == 0 ? -body : body;
        for (int k = 0; k <= endRings; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(endRings);
            const float angle = glm::half_pi<float>() * (end == 0 ? t - 1.0f : t);
            const glm::vec2 normal{std::cos(angle), std::sin(angle)};
            const float y = centre + radius * normal.y;
            rows.push_back({.radius = radius * normal.x, .y = y, .normal = normal, .v = y / total + 0.5f});
        }
    }
    render::MeshData mesh;
    SurfaceOfRevolution::Add(mesh, rows, segments, 0.0f, 360.0f);
    return mesh;
}

} // namespace device::models
