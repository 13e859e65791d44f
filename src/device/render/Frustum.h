// Frustum: the space a view-projection matrix sees (a camera's, or the shadow light's box), for skipping
// what lies wholly outside it before the GPU transforms a single vertex of it.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace device::render {

// A sphere around a mesh in its own space.
struct BoundingSphere {
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
};

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere, placed by `world`, lies wholly outside; never false for what shows.
    bool Sees(const glm::mat4& world, const BoundingSphere& sphere) const;

private:
    // Inward unit normals (xyz) and offsets (w) of the six clip planes.
    std::array<glm::vec4, 6> planes_{};
};

} // namespace device::render
