#include "device/render/UiCanvasSpace.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace device::render {

glm::mat4 UiCanvasSpace::ScreenToClip(glm::vec2 screen) {
    const glm::mat4 toUnit = glm::scale(glm::mat4(1.0f), glm::vec3(2.0f / screen.x, 2.0f / screen.y, 1.0f));
    return glm::translate(glm::mat4(1.0f), glm::vec3(-1.0f, -1.0f, 0.0f)) * toUnit;
}

glm::mat4 UiCanvasSpace::WorldToClip(const platform::Camera& camera, glm::vec2 screen) {
    const platform::Transform& pose = camera.GetTransform();
    // Only position and rotation count, as for the engine's own projection. The view keeps the engine's
    // left-handed axes: x right, y up, z the depth ahead, which becomes w below.
    const glm::mat4 view =
        glm::mat4_cast(glm::inverse(pose.Rotation())) * glm::translate(glm::mat4(1.0f), -pose.Position());
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * screen.x / screen.y;
    const float near = camera.nearClipPlane;
    const float far = camera.farClipPlane;
    glm::mat4 projection(0.0f);
    projection[0][0] = 1.0f / halfWidth;
    projection[1][1] = 1.0f / halfHeight;
    projection[2][2] = (far + near) / (far - near);
    projection[2][3] = 1.0f;
    projection[3][2] = -2.0f * far * near / (far - near);
    return projection * view;
}

} // namespace device::render
