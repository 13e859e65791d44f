// Ellipsoid: a sphere stretched to `size` (full extents), centred, smooth.
#pragma once

#include "device/render/MeshData.h"

#include <glm/vec3.hpp>

namespace device::models {

struct Ellipsoid {
    glm::vec3 size{1.0f};
    // Around the y axis, and from pole to pole.
    int segments = 16;
    int rings = 10;

    render::MeshData Build() const;
};

} // namespace device::models
