// Capsule: a cylinder with round ends along y, centred, smooth.
#pragma once

#include "device/render/MeshData.h"

namespace device::models {

struct Capsule {
    float radius = 0.5f;
    // End to end, at least two radii.
    float height = 2.0f;
    // Around the y axis; each round end has a quarter as many rings.
    int segments = 16;

    render::MeshData Build() const;
};

} // namespace device::models
