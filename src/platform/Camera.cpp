/*
 * Registers the camera's view settings with the type builder, pairing each name with the member
 * that holds its value.
 */
#include "platform/Camera.h"

namespace platform {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

} // namespace platform
