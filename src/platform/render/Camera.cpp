/*
 * Picks the main camera and converts between world points, screen pixels and rays. Both directions
 * of the conversion share the half extents of the view at depth 1, scaled by depth, and go through
 * coordinates that run from -1 to 1 across the screen.
 */
#include "platform/render/Camera.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace platform {
namespace {

// Points in the camera's own plane have no screen position; they are nudged this far ahead.
constexpr float kSmallestDepth = 1e-6f;

} // namespace

Camera* Camera::Main() {
    if (!EngineContext::HasCurrent()) {
        return nullptr;
    }
    return MainAmong(EngineContext::Current().ActiveScene().FindObjectsOfType<Camera>());
}

Camera* Camera::MainAmong(const std::vector<Camera*>& cameras) {
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        // A tagged camera wins at once wherever it stands in the list; the first usable one is
        // only remembered as the fallback.
        if (camera->GetGameObject().CompareTag("MainCamera")) {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

float Camera::Aspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

glm::vec2 Camera::HalfExtentAtUnitDepth() const {
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const Transform& transform = GetTransform();
    // The camera's scale never distorts the view: only its position and rotation count.
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    // Only the divisor is nudged; the returned z stays the true depth. Points behind the camera
    // keep their negative depth, so their x and y come out mirrored, and callers must check the
    // sign of z.
    const float divisor = std::abs(local.z) < kSmallestDepth ? kSmallestDepth : local.z;
    const glm::vec2 normalised = glm::vec2(local.x, local.y) / (divisor * HalfExtentAtUnitDepth());
    // Maps -1..1 to pixels: on a screen 800 wide, -1 gives 0, 0 gives 400 and 1 gives 800.
    const glm::vec2 pixels = (normalised + 1.0f) * 0.5f * Screen::Size();
    return {pixels.x, pixels.y, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
    const Transform& transform = GetTransform();
    const glm::vec2 normalised = glm::vec2(screenPoint) / Screen::Size() * 2.0f - 1.0f;
    const glm::vec2 across = normalised * HalfExtentAtUnitDepth() * screenPoint.z;
    return transform.Position() + transform.Rotation() * glm::vec3(across, screenPoint.z);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec3 origin = ScreenToWorldPoint({screenPoint, nearClipPlane});
    // Measured from the camera's position, not from the near plane: both points lie on the same
    // line through the camera, and depth 1 keeps the direction independent of nearClipPlane.
    const glm::vec3 direction = ScreenToWorldPoint({screenPoint, 1.0f}) - GetTransform().Position();
    return {origin, glm::normalize(direction)};
}

bool Camera::Sees(int layer) const {
    if (layer < 0 || layer > 31) {
        return false;
    }
    return ((static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::depth>("depth")
        .Field<&Camera::cullingMask>("cullingMask")
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::nearClipPlane>("nearClipPlane")
        .Field<&Camera::farClipPlane>("farClipPlane");
}

} // namespace platform
