#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UiLayout::Apply(Scene& scene) {
    for (GameObject* root : scene.RootObjects()) {
        Visit(*root, false);
    }
}

void UiLayout::Visit(GameObject& object, bool underScreenCanvas) {
    if (object.IsDestroyed()) {
        return;
    }
    Transform& transform = object.GetTransform();
    const Canvas* canvas = object.GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsRootCanvas()) {
        underScreenCanvas = canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay;
        if (underScreenCanvas) {
            const glm::vec2 centre = Screen::Size() * 0.5f;
            transform.SetPosition({centre.x, centre.y, 0.0f});
            transform.SetLocalScale(glm::vec3(canvas->ScaleFactor()));
        }
    } else if (underScreenCanvas) {
        if (RectTransform* rect = object.GetComponent<RectTransform>();
            rect != nullptr && !rect->IsDestroyed()) {
            rect->SyncTransform();
        }
    }
    for (Transform* child : transform.Children()) {
        Visit(child->GetGameObject(), underScreenCanvas);
    }
}

} // namespace platform
