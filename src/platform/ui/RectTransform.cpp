#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

#include <glm/common.hpp>

namespace platform {

bool Rect::Contains(glm::vec2 point) const {
    const glm::vec2 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

Rect RectTransform::LocalRect() const {
    return Place().local;
}

Rect RectTransform::ScreenRect() const {
    const Placement placement = Place();
    const glm::vec2 a = placement.origin + placement.unit * placement.local.min;
    const glm::vec2 b = placement.origin + placement.unit * placement.local.Max();
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    return {glm::min(a, b), glm::abs(b - a)};
}

Canvas* RectTransform::RootCanvas() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        Canvas* canvas = t->GetGameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

RectTransform::Placement RectTransform::Place() const {
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas != nullptr && canvas->IsRootCanvas()) {
        return CanvasPlacement(*canvas);
    }
    return PlaceIn(ParentPlacement(GetGameObject()), *this);
}

glm::vec2 RectTransform::ReferencePoint(const Placement& parent, const RectTransform& child) {
    const glm::vec2 anchorLow = parent.local.min + child.anchorMin * parent.local.size;
    const glm::vec2 anchorHigh = parent.local.min + child.anchorMax * parent.local.size;
    return anchorLow + (anchorHigh - anchorLow) * child.pivot;
}

RectTransform::Placement RectTransform::PlaceIn(const Placement& parent, const RectTransform& child) {
    const glm::vec2 anchorLow = parent.local.min + child.anchorMin * parent.local.size;
    const glm::vec2 anchorHigh = parent.local.min + child.anchorMax * parent.local.size;
    const glm::vec2 size = anchorHigh - anchorLow + child.sizeDelta;
    const glm::vec2 pivotPoint = ReferencePoint(parent, child) + child.anchoredPosition;
    const glm::vec2 scale(child.GetTransform().LocalScale());
    Placement placement;
    placement.local = {-child.pivot * size, size};
    placement.origin = parent.origin + parent.unit * pivotPoint;
    placement.unit = parent.unit * scale;
    return placement;
}

RectTransform::Placement RectTransform::ParentPlacement(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& ancestor = t->GetGameObject();
        const Canvas* canvas = ancestor.GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRootCanvas()) {
            return CanvasPlacement(*canvas);
        }
        if (const RectTransform* rect = ancestor.GetComponent<RectTransform>()) {
            return rect->Place();
        }
    }
    const glm::vec2 screen = Screen::Size();
    Placement placement;
    placement.local = {-screen * 0.5f, screen};
    placement.origin = screen * 0.5f;
    return placement;
}

RectTransform::Placement RectTransform::CanvasPlacement(const Canvas& canvas) {
    Placement placement;
    if (canvas.renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = canvas.GetComponent<RectTransform>();
        const glm::vec2 pivot = rect != nullptr ? rect->pivot : glm::vec2(0.5f);
        const glm::vec2 size = canvas.CanvasSize();
        placement.local = {-pivot * size, size};
        return placement;
    }
    const glm::vec2 size = canvas.CanvasSize();
    placement.local = {-size * 0.5f, size};
    placement.origin = Screen::Size() * 0.5f;
    placement.unit = glm::vec2(canvas.ScaleFactor());
    return placement;
}

const Transform* RectTransform::ParentFrame(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& ancestor = t->GetGameObject();
        const Canvas* canvas = ancestor.GetComponent<Canvas>();
        if ((canvas != nullptr && canvas->IsRootCanvas()) ||
            ancestor.GetComponent<RectTransform>() != nullptr) {
            return t;
        }
    }
    return nullptr;
}

void RectTransform::SyncTransform() {
    Transform& transform = GetTransform();
    const Transform* frame = ParentFrame(GetGameObject());
    const Transform* parent = transform.Parent();
    if (frame == nullptr || parent == nullptr) {
        return;
    }
    // Objects between this one and its parent rectangle only group: positions go through the world to
    // land in the parent rectangle's units.
    const bool direct = frame == parent;
    const auto toFrame = [&](glm::vec3 local) {
        return direct ? local : frame->InverseTransformPoint(parent->TransformPoint(local));
    };
    const glm::vec3 current = transform.LocalPosition();
    if (laidOut_ && current != laidOutPosition_) {
        const glm::vec3 moved = toFrame(current) - toFrame(laidOutPosition_);
        anchoredPosition += glm::vec2(moved);
    }
    const glm::vec2 point = ReferencePoint(ParentPlacement(GetGameObject()), *this) + anchoredPosition;
    glm::vec3 local(point, current.z);
    if (!direct) {
        const glm::vec3 grouped =
            parent->InverseTransformPoint(frame->TransformPoint(glm::vec3(point, 0.0f)));
        local = {grouped.x, grouped.y, current.z};
    }
    transform.SetLocalPosition(local);
    laidOut_ = true;
    laidOutPosition_ = local;
}

void RectTransform::Awake() {
    // A clone's copy of the original's last layout says nothing about where the clone was put.
    laidOut_ = false;
    const Canvas* canvas = RootCanvas();
    const Canvas* own = GetComponent<Canvas>();
    if (canvas != nullptr && canvas != own && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        SyncTransform();
    }
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace platform
