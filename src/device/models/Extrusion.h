// Extrusion: a flat outline of [x, y] points (either winding) in the xy plane given `depth` along z,
// centred: a front and a back face and a flat side along every edge. Flat.
//
// Edge rounding (`radius`) is accepted and not built yet: the edges stay sharp.
#pragma once

#include "device/render/MeshData.h"

#include <glm/vec2.hpp>
#include <vector>

namespace device::models {

struct Extrusion {
    std::vector<glm::vec2> outline;
    float depth = 0.1f;
    float radius = 0.0f;

    render::MeshData Build() const;
};

} // namespace device::models
