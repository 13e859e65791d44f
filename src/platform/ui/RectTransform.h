// RectTransform: the rectangle of a UI object, laid out in its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (min and max corner); anchoredPosition places the
// pivot relative to the anchors' reference point (the anchors blended by the pivot), and sizeDelta is
// what the rectangle adds to the anchors' span. Lengths are canvas units; the root canvas's scaler turns
// them into pixels. The object's Transform scale (x and y) multiplies the rectangle about its pivot and,
// through it, everything laid out inside it, so a scale tween grows a panel and its buttons on screen.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform or a Canvas (objects in
// between only group). An object carrying the root Canvas is driven by it and covers the screen. A UI
// object under no canvas is laid out in the screen at one unit per pixel.
//
// Under a screen-space canvas the object's Transform is the rectangle too: its local position is the
// pivot's place in the parent rectangle, so world positions are screen pixels. Game code may move the
// Transform (tweens do); the layout pass takes such a move into anchoredPosition once a frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // The point the rectangle is placed, scaled and turned about, as fractions of its size.
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rectangle in its own units, relative to its pivot (the unscaled size of the object).
    Rect LocalRect() const;
    // The rectangle in screen pixels, origin bottom left, y up (for a world-space canvas: in the
    // canvas's units, relative to its pivot).
    Rect ScreenRect() const;
    bool ContainsScreenPoint(glm::vec2 point) const { return ScreenRect().Contains(point); }
    // The canvas that lays this object out, or nullptr when it is under none.
    Canvas* RootCanvas() const;

    // Layout pass: a move of the Transform since the last pass goes into anchoredPosition, then the
    // Transform is put at the pivot the anchors and anchoredPosition give. The first pass only places.
    void SyncTransform();

    static void Describe(TypeBuilder<RectTransform>& type);

protected:
    // A new object, a clone among them, is placed from its anchors at once, so that game code moving it
    // right after creation moves it from there.
    void Awake() override;

private:
    // Where a rectangle sits: its local rectangle and the map from its local units to pixels
    // (pixel = origin + unit * local).
    struct Placement {
        Rect local;
        glm::vec2 origin{0.0f};
        glm::vec2 unit{1.0f};
    };

    Placement Place() const;
    static Placement PlaceIn(const Placement& parent, const RectTransform& child);
    static Placement ParentPlacement(const GameObject& object);
    static Placement CanvasPlacement(const Canvas& canvas);
    // The anchors' reference point in the parent's units, relative to the parent's pivot.
    static glm::vec2 ReferencePoint(const Placement& parent, const RectTransform& child);
    // The Transform of the object whose rectangle lays this one out, or nullptr under none.
    static const Transform* ParentFrame(const GameObject& object);

    // The local position the last layout pass wrote; a different one means someone moved the object.
    bool laidOut_ = false;
    glm::vec3 laidOutPosition_{0.0f};
};

} // namespace platform
