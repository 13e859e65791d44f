#include "platform/input/PointerRouter.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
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
#include <memory>
#include <vector>

namespace platform {

void PointerRouter::Route(Input& input, Scene& scene) {
    bool pressedThisFrame = false;
    for (const Input::Action& action : input.BeginFrame()) {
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
        const glm::vec3 position = input.MousePosition();
        Send(&Lifecycle::CallDrag, {position.x, position.y});
    }
}

void PointerRouter::PressAt(Scene& scene, glm::vec2 point) {
    lastPoint_ = point;
    captured_.Reset();
    capturedByUi_ = false;
    if (GameObject* ui = UiTargetAt(scene, point)) {
        captured_ = HandlerOf(*ui);
        capturedByUi_ = true;
    } else if (GameObject* world = ColliderObjectAt(scene, point)) {
        captured_ = *world;
    }
    Send(&Lifecycle::CallPointerDown, point);
}

void PointerRouter::ReleaseAt(Scene& scene, glm::vec2 point) {
    Send(&Lifecycle::CallPointerUp, point);
    GameObject* pressed = captured_.Get();
    if (pressed != nullptr && capturedByUi_) {
        GameObject* under = UiTargetAt(scene, point);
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
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        if (GameObject* hit = FrontMostIn(canvas->GetGameObject(), point)) {
            return hit;
        }
    }
    return nullptr;
}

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

} // namespace platform
