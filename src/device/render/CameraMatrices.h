// CameraMatrices: a camera pose and lens turned into OpenGL's view and projection matrices.
//
// The engine's world is left-handed with cameras looking along +z; OpenGL's eye space is right-handed
// with the eye looking along -z. The view matrix mirrors z, and it is the only place that knows: the
// mirror also turns the winding of every triangle on screen around, so front faces wind clockwise
// (FrontFaceWinding).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace device::render {

class CameraMatrices {
public:
    // World to GL eye space for a camera at `position` turned by `rotation` (its scale never counts).
    static glm::mat4 View(glm::vec3 position, glm::quat rotation);
    // Eye space to clip space: `fieldOfView` vertical, in degrees.
    static glm::mat4 Projection(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // GL_CW or GL_CCW: the winding of a mesh's outward faces once the view has mirrored them. Meshes are
    // built with outward faces counter-clockwise (right-hand rule), as math writes them.
    static unsigned FrontFaceWinding();
};

} // namespace device::render
