#include "app/autoplay/ScreenProbe.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/PointerRouter.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace app {
namespace {

bool OnScreen(glm::vec2 point) {
    const glm::vec2 size = platform::Screen::Size();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

bool IsSelfOrChild(const platform::GameObject* hit, const platform::GameObject& object) {
    return hit != nullptr && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

} // namespace

std::optional<glm::vec2> ScreenProbe::WorldToScreen(glm::vec3 world) {
    const platform::Camera* camera = platform::Camera::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const glm::vec2 point(screen);
    if (screen.z <= 0.0f || !OnScreen(point)) {
        return std::nullopt;
    }
    return point;
}

bool ScreenProbe::FullyGrown(const platform::GameObject& ui) {
    // A scale tween or a pop may overshoot; anything from full size up counts as grown.
    for (const platform::Transform* t = &ui.GetTransform(); t != nullptr; t = t->Parent()) {
        const glm::vec3 scale = t->LocalScale();
        if (scale.x < 0.999f || scale.y < 0.999f) {
            return false;
        }
    }
    return true;
}

std::optional<glm::vec2> ScreenProbe::TapPointOf(const platform::Scene& scene, platform::GameObject& ui,
                                                 bool anySize) {
    const platform::RectTransform* rect = ui.GetComponent<platform::RectTransform>();
    if (rect == nullptr || !ui.ActiveInHierarchy() || (!anySize && !FullyGrown(ui))) {
        return std::nullopt;
    }
    const glm::vec2 centre = rect->ScreenRect().Center();
    if (!OnScreen(centre) || !IsSelfOrChild(platform::PointerRouter::UiTargetAt(scene, centre), ui)) {
        return std::nullopt;
    }
    return centre;
}

std::optional<glm::vec2> ScreenProbe::PressPointOf(platform::Scene& scene, platform::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto point = WorldToScreen(object.GetTransform().Position());
    if (!point || platform::PointerRouter::UiTargetAt(scene, *point) != nullptr ||
        !IsSelfOrChild(platform::PointerRouter::ColliderObjectAt(scene, *point), object)) {
        return std::nullopt;
    }
    return point;
}

} // namespace app
