// SurfaceOfRevolution: a profile turned about the y axis, the side of lathes, spheres and capsules.
#pragma once

#include "device/render/MeshData.h"

#include <glm/vec2.hpp>
#include <vector>

namespace device::models {

class SurfaceOfRevolution {
public:
    // One row of the profile: its radius and height, its outward normal in (radius, y) and its v.
    struct Row {
        float radius = 0.0f;
        float y = 0.0f;
        glm::vec2 normal{1.0f, 0.0f};
        float v = 0.0f;
    };

    // The rows (bottom to top) turned from heading `fromDegrees` to `toDegrees` (0 faces +z, 90 faces
    // +x) in `segments` steps, u running 0 to 1 around, winding outward. Consecutive rows are joined.
    static void Add(render::MeshData& mesh, const std::vector<Row>& rows, int segments, float fromDegrees,
                    float toDegrees);
    // Where heading `degrees` points at radius 1.
    static glm::vec3 Direction(float degrees);
};

} // namespace device::models
