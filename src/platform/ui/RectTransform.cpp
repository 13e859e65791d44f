/*
 * Places UI rectangles inside their frame, the nearest ancestor that has a RectTransform or is a
 * root canvas. The position is kept in the Transform; the anchored position is worked out from it
 * and the anchors. The first PlacedRect call caches the rectangle that children are placed in, and
 * later changes mark it dirty with UiLayout. Relayout then swaps the old rectangle for the new
 * one, and Restretch walks down, moving each child as far as its reference point moved. On a root
 * canvas's own object the canvas supplies the rectangle instead.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

#include <glm/common.hpp>

namespace platform {

// Edges count as inside, so two rectangles that touch both contain a point on their shared edge.
bool Rect::Contains(glm::vec2 point) const {
    const glm::vec2 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

// The cached rectangle is copied but dirty_ is not: the copy has not been marked with UiLayout,
// and a copied true would make MarkDirty skip it.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_), placedRect_(other.placedRect_), placed_(other.placed_) {}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    Reshape(&RectTransform::anchorMin_, anchor);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    Reshape(&RectTransform::anchorMax_, anchor);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Reshape(&RectTransform::pivot_, pivot);
}

// Changes an anchor or the pivot and keeps the anchored position by moving the object along with
// its reference point. In a frame from -50 to 50, with anchorMin.x, anchorMax.x and pivot.x at
// 0.5, raising anchorMax.x to 1 shifts the reference from 0 to 25, so an object at 10 goes to 35.
void RectTransform::Reshape(glm::vec2 RectTransform::*field, glm::vec2 value) {
    if (this->*field == value) {
        return;
    }
    if (IsDriven()) {
        // A world-space canvas's pivot shapes its rectangle; its layout notices.
        this->*field = value;
        return;
    }
    const GameObject* frame = FrameOf(GetGameObject());
    const Rect parent = FrameRect(frame);
    const glm::vec2 before = ReferenceIn(parent, *this);
    this->*field = value;
    const glm::vec2 after = ReferenceIn(parent, *this);
    // Untouched when the reference point stays: a round trip through the offset could move it a bit.
    if (after != before) {
        MovePivotTo(frame, after + (PivotIn(frame) - before));
    }
    MarkDirty();
}

// The size plays no part in the reference point, so the object stays where it is and its rectangle
// grows around the pivot.
void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size != sizeDelta_) {
        sizeDelta_ = size;
        MarkDirty();
    }
}

// Derived from where the Transform is now, so moving the Transform changes it too.
glm::vec2 RectTransform::AnchoredPosition() const {
    if (IsDriven()) {
        return glm::vec2(0.0f);
    }
    const GameObject* frame = FrameOf(GetGameObject());
    return PivotIn(frame) - ReferenceIn(FrameRect(frame), *this);
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (IsDriven()) {
        return;
    }
    const GameObject* frame = FrameOf(GetGameObject());
    MovePivotTo(frame, ReferenceIn(FrameRect(frame), *this) + position);
}

// Relative to this object's pivot. It shows changes to its own fields at once, but takes the
// frame's rectangle as last laid out.
Rect RectTransform::LocalRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->Placed().local;
    }
    return RectIn(FrameRect(FrameOf(GetGameObject())), *this);
}

Rect RectTransform::ScreenRect() const {
    const Placement placement = Place();
    const glm::vec2 a = placement.origin + placement.unit * placement.local.min;
    const glm::vec2 b = placement.origin + placement.unit * placement.local.Max();
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    return {glm::min(a, b), glm::abs(b - a)};
}

Canvas* RectTransform::RootCanvas() const {
    // Starts at the object itself; a nested canvas is not a root, so the climb goes on past it.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        Canvas* canvas = t->GetGameObject().GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsRootCanvas()) {
            return canvas;
        }
    }
    return nullptr;
}

bool RectTransform::IsDriven() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

RectTransform::Placement RectTransform::Place() const {
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->Placed();
    }
    const GameObject* frame = FrameOf(GetGameObject());
    const Placement parent = FramePlacement(frame);
    const glm::vec2 scale(GetTransform().LocalScale());
    Placement placement;
    placement.local = RectIn(parent.local, *this);
    // With the frame's origin at 540 and a unit of 0.5, a pivot at 100 in the frame lands on pixel
    // 590.
    placement.origin = parent.origin + parent.unit * PivotIn(frame);
    placement.unit = parent.unit * scale;
    return placement;
}

RectTransform::Placement RectTransform::FramePlacement(const GameObject* frame) {
    if (frame == nullptr) {
        const glm::vec2 screen = Screen::Size();
        Placement placement;
        // With no frame the screen takes its place, with zero at the centre: 1080x1920 runs from
        // (-540, -960) to (540, 960).
        placement.local = {-screen * 0.5f, screen};
        placement.origin = screen * 0.5f;
        return placement;
    }
    if (const Canvas* canvas = frame->GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->Placed();
    }
    // FrameOf returns only root canvases and objects with a RectTransform, so past the canvas
    // check the component is there.
    const RectTransform& rect = *frame->GetComponent<RectTransform>();
    Placement placement = rect.Place();
    // Children still stand where the last laid-out rectangle put them, so they are measured
    // against that one until Restretch moves them.
    placement.local = rect.PlacedRect();
    return placement;
}

// Has to choose the same rectangle as FramePlacement, but skips working out origins and units up
// the tree.
Rect RectTransform::FrameRect(const GameObject* frame) {
    if (frame == nullptr) {
        return FramePlacement(nullptr).local;
    }
    if (const Canvas* canvas = frame->GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
        return canvas->Placed().local;
    }
    return frame->GetComponent<RectTransform>()->PlacedRect();
}

const GameObject* RectTransform::FrameOf(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        const GameObject& ancestor = t->GetGameObject();
        const Canvas* canvas = ancestor.GetComponent<Canvas>();
        // A nested canvas without a RectTransform is no frame and is passed over.
        if ((canvas != nullptr && canvas->IsRootCanvas()) ||
            ancestor.GetComponent<RectTransform>() != nullptr) {
            return &ancestor;
        }
    }
    return nullptr;
}

// In a parent that starts at -100 and is 200 wide, anchors 0 and 1 with a sizeDelta of -20 give a
// width of 180. The result is relative to the child's own pivot, so at a pivot of 0.5 it starts at
// -90.
Rect RectTransform::RectIn(const Rect& parent, const RectTransform& child) {
    const glm::vec2 anchorLow = parent.min + child.anchorMin_ * parent.size;
    const glm::vec2 anchorHigh = parent.min + child.anchorMax_ * parent.size;
    const glm::vec2 size = anchorHigh - anchorLow + child.sizeDelta_;
    return {-child.pivot_ * size, size};
}

// The point the anchored position counts from, in the parent's coordinates: the pivot's fraction
// of the way between the anchors. When both anchors are equal it is that anchor, whatever the
// pivot.
glm::vec2 RectTransform::ReferenceIn(const Rect& parent, const RectTransform& child) {
    const glm::vec2 anchorLow = parent.min + child.anchorMin_ * parent.size;
    const glm::vec2 anchorHigh = parent.min + child.anchorMax_ * parent.size;
    return anchorLow + (anchorHigh - anchorLow) * child.pivot_;
}

glm::vec2 RectTransform::PivotIn(const GameObject* frame) const {
    const Transform& transform = GetTransform();
    const Transform* parent = transform.Parent();
    if (frame == nullptr || parent == &frame->GetTransform()) {
        return glm::vec2(transform.LocalPosition());
    }
    // Objects between this one and its parent rectangle only group: the position goes through the world.
    return glm::vec2(
        frame->GetTransform().InverseTransformPoint(parent->TransformPoint(transform.LocalPosition())));
}

// The reverse of PivotIn: both have to take the same route between frame and parent, or a position
// read and written back would shift.
void RectTransform::MovePivotTo(const GameObject* frame, glm::vec2 point) {
    Transform& transform = GetTransform();
    const Transform* parent = transform.Parent();
    // Layout works in the plane only, so the object's local z is carried over.
    const float depth = transform.LocalPosition().z;
    if (frame == nullptr || parent == &frame->GetTransform()) {
        transform.SetLocalPosition({point, depth});
        return;
    }
    // The frame is an ancestor above the parent here, so there is a parent to convert through.
    const glm::vec3 grouped =
        parent->InverseTransformPoint(frame->GetTransform().TransformPoint(glm::vec3(point, 0.0f)));
    transform.SetLocalPosition({grouped.x, grouped.y, depth});
}

// Once measured, this stays the same through field changes until Relayout replaces it; that gives
// Restretch the old rectangle to move children from. Measuring also caches the frame's rectangle,
// and so on up the tree.
Rect RectTransform::PlacedRect() const {
    if (!placed_) {
        placedRect_ = LocalRect();
        placed_ = true;
    }
    return placedRect_;
}

void RectTransform::MarkDirty() {
    // Nothing was placed in the rectangle yet: children measure it when they first ask.
    if (placed_ && !dirty_) {
        dirty_ = true;
        UiLayout::Of(GetGameObject().GetScene()).MarkDirty(*this);
    }
}

void RectTransform::Relayout() {
    dirty_ = false;
    if (!placed_) {
        return;
    }
    const Rect now = LocalRect();
    // An unchanged rectangle ends the walk here, and nothing below it is visited.
    if (now == placedRect_) {
        return;
    }
    const Rect before = placedRect_;
    // Stored before the walk down, because the children measure themselves against this cached
    // rectangle.
    placedRect_ = now;
    Restretch(GetGameObject(), before, now);
}

void RectTransform::Follow(const GameObject& frame, const Rect& before, const Rect& after) {
    const glm::vec2 from = ReferenceIn(before, *this);
    const glm::vec2 to = ReferenceIn(after, *this);
    // The object moves by the same step as its reference point, which keeps its anchored position.
    if (to != from) {
        MovePivotTo(&frame, to + (PivotIn(&frame) - from));
    }
    // Needed even when the reference point stays: with anchors 0 and 1 and a pivot of 0.5, a frame
    // widened from -50..50 to -60..60 keeps the reference at 0 but makes the child 20 wider.
    Relayout();
}

void RectTransform::Restretch(const GameObject& frame, const Rect& before, const Rect& after) {
    RestretchUnder(frame, frame, before, after);
}

void RectTransform::RestretchUnder(const GameObject& frame, const GameObject& node, const Rect& before,
                                   const Rect& after) {
    // Following moves Transforms only; the tree stays as it is meanwhile.
    for (Transform* child : node.GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (const Canvas* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->IsRootCanvas()) {
            // A root canvas takes its rectangle from its own layout, not from this frame.
            continue;
        }
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            rect->Follow(frame, before, after);
        } else {
            // An object without a rectangle only groups, so its children still answer to the same
            // frame.
            RestretchUnder(frame, object, before, after);
        }
    }
}

// Held back until PlaceAsRead, since turning it into a Transform position needs the anchors and
// the pivot.
void RectTransform::ReadAnchoredPosition(glm::vec2 position) {
    readPosition_ = position;
    hasReadPosition_ = true;
}

void RectTransform::PlaceAsRead() {
    // Under a frame the object is placed even when no position was read; with neither, the
    // Transform keeps its own position.
    if (hasReadPosition_ || FrameOf(GetGameObject()) != nullptr) {
        SetAnchoredPosition(readPosition_);
    }
    readPosition_ = glm::vec2(0.0f);
    hasReadPosition_ = false;
}

void RectTransform::Awake() {
    // A copy brings along the rectangle cached under its original's frame. If it measures
    // differently where it now stands, its children have to be moved to match.
    if (placed_ && !IsDriven() && LocalRect() != placedRect_) {
        MarkDirty();
    }
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    // The anchored position is placed last, in the rectangle the other fields give.
    type.Field<&RectTransform::anchorMin_>("anchorMin")
        .Field<&RectTransform::anchorMax_>("anchorMax")
        .Field<&RectTransform::pivot_>("pivot")
        .Property<&RectTransform::ReadAnchoredPosition>("anchoredPosition")
        .Field<&RectTransform::sizeDelta_>("sizeDelta")
        .AfterRead<&RectTransform::PlaceAsRead>();
}

} // namespace platform
