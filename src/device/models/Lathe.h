// Lathe: a profile of [radius, y] points (bottom to top) turned about the y axis, over a whole turn or
// an arc of headings (0 faces +z, 90 faces +x). Ends off the axis are closed with flat caps, and the cut
// sides of an arc with flat faces. Smooth along the profile except at sharp turns, which keep a crease.
#pragma once

#include "device/render/MeshData.h"

#include <glm/vec2.hpp>
#include <vector>

namespace device::models {

struct Lathe {
    std::vector<glm::vec2> profile;
    int segments = 24;
    // From and to, in degrees; from < to, at most a whole turn apart.
    glm::vec2 arc{0.0f, 360.0f};

    render::MeshData Build() const;
};

} // namespace device::models
