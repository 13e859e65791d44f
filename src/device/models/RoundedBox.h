// RoundedBox: a box of `size` (full extents), centred, its edges and corners rounded by `radius`
// (flat faces and normals when the radius is 0).
#pragma once

#include "device/render/MeshData.h"

#include <glm/vec3.hpp>

namespace device::models {

struct RoundedBox {
    glm::vec3 size{1.0f};
    // At most half the smallest side.
    float radius = 0.0f;
    // Steps across each rounded edge.
    int segments = 3;

    render::MeshData Build() const;
};

} // namespace device::models
