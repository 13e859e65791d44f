/*
 * Carries each pointer press from Input's queue to one game object and keeps that object captured
 * until the release. Route drains the queue; PressAt looks for a target in the overlay UI first
 * and among the colliders second, and Send passes events to the captured object's components
 * wherever the pointer has gone since. ReleaseAt also clicks buttons if the pointer is still over
 * the same UI handler. Send keeps lastPoint_ current, so each event's delta runs from the one
 * before.
 */
#include "platform/input/PointerRouter.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace platform {
namespace {

// Rings of points out to the fingertip's edge, each turned by half a step from the last so the points
// of neighbouring rings interleave.
constexpr int kRings = 4;
// Twelve points put 30 degrees between neighbours, so the four rings cast at most 48 rays.
constexpr int kPointsPerRing = 12;

bool OnScreen(glm::vec2 point) {
    const glm::vec2 size = Screen::Size();
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
}

} // namespace

void PointerRouter::Route(Input& input, Scene& scene) {
    bool pressedThisFrame = false;
    for (const Input::Action& action : input.BeginFrame()) {
        // Moves stop here, having updated only the position. After a press at (10,10), moves to
        // (12,10) and (15,10) in the next frame give one drag with delta (5,0).
        if (!input.Apply(action)) {
            continue;
        }
        if (action.kind == Input::ActionKind::Press) {
            PressAt(scene, action.position);
            pressedThisFrame = true;
        } else {
            ReleaseAt(scene, action.position);
        }
    }
    // The press frame has its OnPointerDown; dragging starts with the next frame.
    if (input.GetMouseButton(0) && !pressedThisFrame) {
        // Sent in each later frame that ends with the pointer held, even when it has not moved;
        // the delta is then zero.
        const glm::vec3 position = input.MousePosition();
        Send(&Lifecycle::CallDrag, {position.x, position.y});
    }
}

void PointerRouter::PressAt(Scene& scene, glm::vec2 point) {
    // Makes the delta of the pointer-down event zero instead of a jump from the last gesture.
    lastPoint_ = point;
    captured_.Reset();
    capturedByUi_ = false;
    if (GameObject* ui = UiTargetAt(scene, point)) {
        // Capturing the handler lets a press on a button's label reach the button. UI without a
        // handler is captured itself, so it still shields the world behind it.
        captured_ = HandlerOf(*ui);
        capturedByUi_ = true;
    } else if (GameObject* world = ColliderObjectNear(scene, point)) {
        captured_ = *world;
    }
    Send(&Lifecycle::CallPointerDown, point);
}

void PointerRouter::ReleaseAt(Scene& scene, glm::vec2 point) {
    Send(&Lifecycle::CallPointerUp, point);
    GameObject* pressed = captured_.Get();
    if (pressed != nullptr && capturedByUi_) {
        GameObject* under = UiTargetAt(scene, point);
        // Handlers are compared, not graphics: pressing a button's label and releasing on its icon
        // clicks, while sliding off gives only the pointer-up event.
        if (under != nullptr && &HandlerOf(*under) == pressed) {
            for (Button* button : pressed->GetComponents<Button>()) {
                button->Click();
            }
        }
    }
    captured_.Reset();
    capturedByUi_ = false;
}

void PointerRouter::Send(Call call, glm::vec2 point) {
    PointerEvent event;
    event.position = point;
    event.delta = point - lastPoint_;
    lastPoint_ = point;
    GameObject* target = captured_.Get();
    if (target == nullptr) {
        return;
    }
    // A callback may add or remove components; the ones present now hear this event.
    const std::vector<std::shared_ptr<Component>> components = target->Components();
    // The copied shared pointers also keep a component alive until the loop ends if a callback
    // removes it.
    for (const auto& component : components) {
        call(*component, event);
    }
}

GameObject* PointerRouter::UiTargetAt(const Scene& scene, glm::vec2 point) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas() &&
            canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
            canvases.push_back(canvas);
        }
    }
    // Front first: the highest sorting order, and of equal ones the later made (drawn last).
    std::reverse(canvases.begin(), canvases.end());
    // The sort must be stable to keep the reversed order among equals. Canvases made as A, B, C
    // with orders 0, 5, 0 become C, B, A and then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        if (GameObject* hit = FrontMostIn(canvas->GetGameObject(), point)) {
            return hit;
        }
    }
    return nullptr;
}

// Searches depth first, last child first, and tests an object after its children, since later
// siblings and children are drawn on top. An inactive object rules out its whole subtree.
GameObject* PointerRouter::FrontMostIn(GameObject& object, glm::vec2 point) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    const auto& children = object.GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = FrontMostIn((*it)->GetGameObject(), point)) {
            return hit;
        }
    }
    return IsTargetAt(object, point) ? &object : nullptr;
}

// A Button alone catches nothing; the object needs a RectTransform and an enabled Image or Text
// marked as a raycast target.
bool PointerRouter::IsTargetAt(const GameObject& object, glm::vec2 point) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    bool catches = false;
    for (const Image* image : object.GetComponents<Image>()) {
        catches = catches || (image->raycastTarget && image->IsActiveAndEnabled());
    }
    for (const Text* text : object.GetComponents<Text>()) {
        catches = catches || (text->raycastTarget && text->IsActiveAndEnabled());
    }
    return catches && rect->ContainsScreenPoint(point);
}

// Climbs from the hit to the nearest object with an enabled Button, TouchPad or PressArea. A
// disabled one is passed over and the climb goes on; with none found, the hit itself is returned.
GameObject& PointerRouter::HandlerOf(GameObject& hit) {
    for (Transform* t = &hit.GetTransform(); t != nullptr; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        for (const Component* c : object.GetComponents<Component>()) {
            const bool handles = dynamic_cast<const Button*>(c) != nullptr ||
                                 dynamic_cast<const TouchPad*>(c) != nullptr ||
                                 dynamic_cast<const PressArea*>(c) != nullptr;
            if (handles && c->IsActiveAndEnabled()) {
                return object;
            }
        }
    }
    return hit;
}

GameObject* PointerRouter::ColliderObjectAt(Scene& scene, glm::vec2 point) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    RaycastHit hit;
    if (!Physics::Of(scene).Raycast(camera->ScreenPointToRay(point), Physics::kUnlimited, Physics::kAllLayers,
                                    hit)) {
        return nullptr;
    }
    return &hit.collider->GetGameObject();
}

// Scales by the geometric mean of the two screen ratios: twice the reference size both ways
// doubles the radius, while twice the width at half the height leaves it unchanged.
float PointerRouter::FingerRadius() {
    const glm::vec2 screen = Screen::Size();
    return kFingerRadius * std::sqrt((screen.x / kReferenceScreen.x) * (screen.y / kReferenceScreen.y));
}

// An exact hit wins outright. Otherwise rings at a quarter, half, three quarters and all of the
// finger radius are tried outwards, and the first ring that meets a collider decides.
GameObject* PointerRouter::ColliderObjectNear(Scene& scene, glm::vec2 point) {
    if (GameObject* under = ColliderObjectAt(scene, point)) {
        return under;
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    const float radius = FingerRadius();
    const float step = 2.0f * std::numbers::pi_v<float> / kPointsPerRing;
    for (int ring = 1; ring <= kRings; ++ring) {
        const float reach = radius * static_cast<float>(ring) / kRings;
        const float turn = (ring % 2 == 0) ? step * 0.5f : 0.0f;
        Collider* nearest = nullptr;
        float nearestOffset = std::numeric_limits<float>::infinity();
        for (int k = 0; k < kPointsPerRing; ++k) {
            const float angle = turn + step * static_cast<float>(k);
            const glm::vec2 at = point + reach * glm::vec2(std::cos(angle), std::sin(angle));
            // Points covered by UI are skipped so a near miss can not grab an object hidden behind
            // a panel.
            if (!OnScreen(at) || UiTargetAt(scene, at) != nullptr) {
                continue;
            }
            RaycastHit hit;
            if (!Physics::Of(scene).Raycast(camera->ScreenPointToRay(at), Physics::kUnlimited,
                                            Physics::kAllLayers, hit)) {
                continue;
            }
            const Collider::Bounds bounds = hit.collider->WorldBounds();
            const glm::vec2 middle(camera->WorldToScreenPoint((bounds.min + bounds.max) * 0.5f));
            const float offset = glm::distance(middle, point);
            // Within a ring, the collider whose bounds centre lies closest to the finger on screen
            // wins; on a tie the strict comparison keeps the first one found.
            if (offset < nearestOffset) {
                nearest = hit.collider;
                nearestOffset = offset;
            }
        }
        if (nearest != nullptr) {
            return &nearest->GetGameObject();
        }
    }
    return nullptr;
}

} // namespace platform
