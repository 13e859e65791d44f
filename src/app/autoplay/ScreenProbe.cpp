/*
 * Turns world objects and UI rectangles into screen points, and gives a point back only if the
 * pointer router finds the wanted object, or a child of it, there. UI points come from the
 * object's screen rectangle, world points from projection through the main camera followed by a UI
 * and a collider lookup. When the first candidate is covered, the reach and press searches try
 * further points in a fixed order and take the first that works.
 */
#include "app/autoplay/ScreenProbe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace app {
namespace {

bool OnScreen(glm::vec2 point) {
    const glm::vec2 size = platform::Screen::Size();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

bool IsSelfOrChild(const platform::GameObject* hit, const platform::GameObject& object) {
    // A hit on a child counts, since a button's label or icon may be what lies under the point.
    return hit != nullptr && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

bool IsRootCanvas(const platform::Transform& transform) {
    const auto* canvas = transform.GetGameObject().GetComponent<platform::Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

} // namespace

std::optional<glm::vec2> ScreenProbe::WorldToScreen(glm::vec3 world) {
    return WorldToScreen(platform::Camera::Main(), world);
}

std::optional<glm::vec2> ScreenProbe::WorldToScreen(const platform::Camera* camera, glm::vec3 world) {
    if (camera == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const glm::vec2 point(screen);
    // Depth is tested as well as the pixel, because a point behind the camera can still project to
    // coordinates inside the screen.
    if (screen.z <= 0.0f || !OnScreen(point)) {
        return std::nullopt;
    }
    return point;
}

bool ScreenProbe::FullyGrown(const platform::GameObject& ui) {
    // A scale tween or a pop may overshoot; anything from full size up counts as grown.
    // A root canvas's scale is its scaler's, fitting the UI to the screen, and no pop: the walk stops there.
    for (const platform::Transform* t = &ui.GetTransform(); t != nullptr && !IsRootCanvas(*t);
         t = t->Parent()) {
        const glm::vec3 scale = t->LocalScale();
        // Each level is judged alone, not by the product: a child at 0.5 under a parent at 2 is
        // still not grown. Only x and y count, and the small tolerance lets a scale that ends just
        // short of 1 pass.
        if (scale.x < 0.999f || scale.y < 0.999f) {
            return false;
        }
    }
    return true;
}

// Tries the centre alone, so a button whose middle is covered gives nullopt even if its edges are
// clear; ReachablePointOf is the one that searches further.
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

// Unlike TapPointOf this does not look at scale, so it can return a point while the object is
// still growing.
std::optional<glm::vec2> ScreenProbe::ReachablePointOf(const platform::Scene& scene,
                                                       platform::GameObject& ui) {
    const platform::RectTransform* rect = ui.GetComponent<platform::RectTransform>();
    if (rect == nullptr || !ui.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const platform::Rect area = rect->ScreenRect();
    const glm::vec2 centre = area.Center();
    const auto reaches = [&](glm::vec2 point) {
        return OnScreen(point) && IsSelfOrChild(platform::PointerRouter::UiTargetAt(scene, point), ui);
    };
    if (reaches(centre)) {
        return centre;
    }
    constexpr int kGrid = 5;
    // With area.min (100, 200) and size (200, 100), the first cell gives (120, 210), the next in
    // the row (160, 210) and the last (280, 290).
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            // Cell centres, so no point lies on the rectangle's edge.
            const glm::vec2 at{(static_cast<float>(column) + 0.5f) / kGrid,
                               (static_cast<float>(row) + 0.5f) / kGrid};
            const glm::vec2 point = area.min + at * area.size;
            if (reaches(point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

std::optional<glm::vec2> ScreenProbe::PressPointOf(platform::Scene& scene, platform::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return std::nullopt;
    }
    const auto reaches = [&](glm::vec3 world) -> std::optional<glm::vec2> {
        auto point = WorldToScreen(world);
        // UI at the point rules it out before the collider is looked up, so an object behind a
        // panel is not pressable there.
        if (!point || platform::PointerRouter::UiTargetAt(scene, *point) != nullptr ||
            !IsSelfOrChild(platform::PointerRouter::ColliderObjectAt(scene, *point), object)) {
            return std::nullopt;
        }
        return point;
    };
    const glm::vec3 centre = object.GetTransform().Position();
    if (auto point = reaches(centre)) {
        return point;
    }
    // Partly hidden or partly off the screen: a player presses the part that shows. Points across the
    // collider's box, nearest to the middle first.
    const platform::Collider* collider = object.GetComponent<platform::Collider>();
    // The collider must sit on the object itself; with one only on a child, the centre tried above
    // is the single chance.
    if (collider == nullptr) {
        return std::nullopt;
    }
    const platform::Collider::Bounds bounds = collider->WorldBounds();
    const glm::vec3 middle = (bounds.min + bounds.max) * 0.5f;
    const glm::vec3 half = (bounds.max - bounds.min) * 0.5f;
    // Fractions below 1 keep the points inside the box. With half extents (2, 1, 0), the first try
    // is 0.3 below the middle and the third 0.6 to its left; along the flat z axis the offset is
    // zero, so the middle itself is tried. At most 18 points are probed.
    for (const float reach : {0.3f, 0.6f, 0.85f}) {
        for (const glm::vec3& direction : {glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), glm::vec3(-1, 0, 0),
                                           glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 0, 1)}) {
            if (auto point = reaches(middle + direction * half * reach)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

} // namespace app
