// RectTransform: the rectangle of a UI object, laid out in its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (min and max corner); the anchored position places
// the pivot relative to the anchors' reference point (the anchors blended by the pivot), and sizeDelta is
// what the rectangle adds to the anchors' span. Lengths are canvas units; the root canvas's scaler turns
// them into pixels. The object's Transform scale (x and y) multiplies the rectangle about its pivot and,
// through it, everything laid out inside it, so a scale tween grows a panel and its buttons on screen.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform or a Canvas (objects in
// between only group). An object carrying the root Canvas is driven by it and covers the screen. A UI
// object under no canvas is laid out in the screen at one unit per pixel, its pivot at the screen's
// centre plus its local position.
//
// The object's Transform is where the rectangle is: its local position is the pivot's place in the parent
// rectangle, so under a screen-space canvas world positions are screen pixels. The anchored position is
// not stored: it is read from and written to the Transform through the parent rectangle, so a tween of
// the Transform and a write of the anchored position are one and the same, and the later wins. When a
// parent rectangle changes size (the screen, a canvas's scale, its own anchors or sizeDelta), the layout
// pass moves the children so that their anchored positions are kept; until then the children stay placed
// in the parent rectangle as it was.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec2.hpp>

namespace platform {

class Canvas;

// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // Edges included.
    bool Contains(glm::vec2 point) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
    RectTransform() = default;
    // A clone keeps the original's rectangle: its children are placed in it as the original's were.
    RectTransform(const RectTransform& other);

    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    // The point the rectangle is placed, scaled and turned about, as fractions of its size.
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    // Anchors and pivot keep the anchored position: the object moves with its new reference point.
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 size);

    // The pivot's offset from the anchors' reference point, in the parent rectangle's units, read from
    // the Transform. A root canvas is driven: its reads zero and ignores writes.
    glm::vec2 AnchoredPosition() const;
    // Moves the Transform (its depth stays).
    void SetAnchoredPosition(glm::vec2 position);

    // The rectangle in its own units, relative to its pivot (the unscaled size of the object).
    Rect LocalRect() const;
    // The rectangle in screen pixels, origin bottom left, y up (for a world-space canvas: in the
    // canvas's units, relative to its pivot).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 point) const { return ScreenRect().Contains(point); }
    // The canvas that lays this object out, or nullptr when it is under none.
    Canvas* RootCanvas() const;

    static void Describe(TypeBuilder<RectTransform>& type);

protected:
    // A clone put under a parent of another size has children to move.
    void Awake() override;

private:
    friend class Canvas;
    friend class UiLayout;

    // Where a rectangle sits: its local rectangle and the map from its local units to pixels
    // (pixel = origin + unit * local).
    struct Placement {
        Rect local;
        glm::vec2 origin{0.0f};
        glm::vec2 unit{1.0f};
    };

    Placement Place() const;
    // The rectangle that lays out the children of `frame` (as they were last placed), and where it sits;
    // with no frame, the screen.
    static Placement FramePlacement(const GameObject* frame);
    static Rect FrameRect(const GameObject* frame);
    // The nearest ancestor whose rectangle lays `object` out, or nullptr under none.
    static const GameObject* FrameOf(const GameObject& object);
    // This object's rectangle inside `parent`, and the anchors' reference point there (parent units,
    // relative to the parent's pivot).
    static Rect RectIn(const Rect& parent, const RectTransform& child);
    static glm::vec2 ReferenceIn(const Rect& parent, const RectTransform& child);
    // The pivot's place in the frame's units: the Transform's local position, through the groups between.
    glm::vec2 PivotIn(const GameObject* frame) const;
    void MovePivotTo(const GameObject* frame, glm::vec2 point);
    // Carries a root canvas, which places it.
    bool IsDriven() const;
    // Writes an anchor or the pivot, keeping the anchored position.
    void Reshape(glm::vec2 RectTransform::*field, glm::vec2 value);

    // The rectangle the children are placed in: the rectangle as last laid out, measured on first use.
    Rect PlacedRect() const;
    // The rectangle changed: children are to follow at the next layout pass.
    void MarkDirty();
    // Layout pass: the children follow this rectangle's change.
    void Relayout();
    // The parent rectangle `frame` went from `before` to `after`: the anchored position is kept.
    void Follow(const GameObject& frame, const Rect& before, const Rect& after);
    // Every rectangle laid out in `frame` (through groups) follows its change.
    static void Restretch(const GameObject& frame, const Rect& before, const Rect& after);
    static void RestretchUnder(const GameObject& frame, const GameObject& node, const Rect& before,
                               const Rect& after);
    // A scene file's anchored position (zero when it gives none) places the object once all fields are
    // read. An object under no rectangle keeps its Transform unless the file gives one.
    void ReadAnchoredPosition(glm::vec2 position);
    void PlaceAsRead();

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // The file's anchoredPosition, between reading it and placing the Transform from it.
    glm::vec2 readPosition_{0.0f};
    bool hasReadPosition_ = false;
    mutable Rect placedRect_;
    mutable bool placed_ = false;
    bool dirty_ = false;
};

} // namespace platform
