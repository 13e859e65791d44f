// ProceduralMeshes: the engine's built-in shapes, and the placeholder that stands in for a model not
// made yet.
//
// Sizes follow the colliders' conventions: the box is 1 a side, the sphere 1 across (radius 0.5), the
// capsule and the cylinder 2 tall along y and 1 across, the cone 1 tall (base at y = -0.5, tip at 0.5)
// and 1 across, the plane 1 by 1 in x and z facing +y. All centred on the origin. Round shapes have
// smooth normals; the box, the plane and the flat caps have flat ones.
#pragma once

#include "device/render/MeshData.h"

#include <optional>
#include <string_view>

namespace device::render {

class ProceduralMeshes {
public:
    // The built-in shape `name`, or nothing when it is not one.
    static std::optional<MeshData> Build(std::string_view name);
    // A soft rounded pebble about a head's size (0.26 wide), with four generic blend shapes (wider,
    // taller, squashed, pushed forward) so the weights a game sets visibly change it.
    static MeshData Placeholder();
};

} // namespace device::render
