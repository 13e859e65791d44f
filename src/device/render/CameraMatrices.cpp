/*
 * Inverts a camera's pose into a z-mirrored view matrix, builds the perspective matrix and names
 * the matching front-face winding.
 */
#include "device/render/CameraMatrices.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace device::render {

glm::mat4 CameraMatrices::View(glm::vec3 position, glm::quat rotation) {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});
    return mirrorZ * glm::inverse(pose);
}

glm::mat4 CameraMatrices::Projection(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // A near plane of 0 becomes 0.0001, and far is kept at least twice as distant, so the depth
    // range can't collapse.
    const float nearest = std::max(nearPlane, 1e-4f);
    return glm::perspective(glm::radians(fieldOfView), aspect, nearest, std::max(farPlane, nearest * 2.0f));
}

unsigned CameraMatrices::FrontFaceWinding() {
    return GL_CW;
}

} // namespace device::render
