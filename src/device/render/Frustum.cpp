#include "device/render/Frustum.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace device::render {

// A point is inside when -w <= x, y, z <= w in clip space; each side of that is a row sum of the matrix.
Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const auto column = static_cast<glm::mat4::length_type>(axis);
        planes_[axis * 2] = rows[3] + rows[column];
        planes_[axis * 2 + 1] = rows[3] - rows[column];
    }
    // Unit normals, so a plane's value at a point is its distance, once here rather than for every mesh.
    for (glm::vec4& plane : planes_) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
}

bool Frustum::Sees(const glm::mat4& world, const BoundingSphere& sphere) const {
    const glm::vec3 centre = glm::vec3(world * glm::vec4(sphere.centre, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    const float radius = sphere.radius * scale;
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

} // namespace device::render
