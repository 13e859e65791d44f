// Tube: a round tube along a smooth curve (Catmull-Rom) through every point of `path`, of one radius or
// one a point, open, capped round or flat, or closed into a loop. Smooth.
#pragma once

#include "device/render/MeshData.h"

#include <glm/vec3.hpp>
#include <vector>

namespace device::models {

struct Tube {
    enum class Caps { Round, Flat, Open };

    std::vector<glm::vec3> path;
    float radius = 0.05f;
    // One a point of the path when given, instead of `radius`.
    std::vector<float> radii;
    // Around the tube, and along it per span between two points.
    int segments = 12;
    int steps = 8;
    Caps caps = Caps::Round;
    // The last point runs back into the first, with no caps.
    bool closed = false;

    render::MeshData Build() const;
};

} // namespace device::models
