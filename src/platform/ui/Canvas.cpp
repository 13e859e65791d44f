/*
 * Works out how many pixels a canvas unit spans, measures the canvas's rectangle from that, and
 * keeps a root canvas's Transform and the rectangles below it in step. Enabling joins the scene's
 * UiLayout and disabling leaves it. Measure computes a fresh placement, while Placed returns the
 * cached one that RectTransform places children in. LayOut compares the two and hands both
 * rectangles to RectTransform::Restretch, so the cached one has to stay as it was until then.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::ScaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        return 1.0f;
    }
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        // No design size to scale from: draw one unit per pixel rather than divide by zero.
        return 1.0f;
    }
    // Blending in log space keeps the match symmetric: a screen twice the reference width and half its
    // height scales by 1 at a match of 0.5.
    const glm::vec2 screen = Screen::Size();
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1080x1920 reference on a 540x1920 screen the logs are -1 and 0: a match of 0 gives
    // 0.5, a match of 1 gives 1, and 0.5 gives 2^-0.5, about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::CanvasSize() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = GetComponent<RectTransform>();
        return rect != nullptr ? rect->SizeDelta() : glm::vec2(0.0f);
    }
    const float scale = ScaleFactor();
    // At a scale of 0.5 a 1080x1920 screen is 2160x3840 units; a scale of zero or less gives an
    // empty canvas instead of a division by zero.
    return scale > 0.0f ? Screen::Size() / scale : glm::vec2(0.0f);
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas::Placement Canvas::Measure() const {
    Placement placement;
    const glm::vec2 size = CanvasSize();
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = GetComponent<RectTransform>();
        const glm::vec2 pivot = rect != nullptr ? rect->Pivot() : glm::vec2(0.5f);
        // The rectangle is relative to the pivot: a 200x100 canvas with its pivot at 0.5 starts at
        // (-100, -50). The origin and unit keep their defaults here.
        placement.local = {-pivot * size, size};
        return placement;
    }
    // Screen space ignores the pivot: local zero is the middle of the canvas, which the origin
    // maps to the screen's centre.
    placement.local = {-size * 0.5f, size};
    placement.origin = Screen::Size() * 0.5f;
    placement.unit = glm::vec2(ScaleFactor());
    return placement;
}

const Canvas::Placement& Canvas::Placed() const {
    if (!isPlaced_) {
        placed_ = Measure();
        isPlaced_ = true;
    }
    return placed_;
}

void Canvas::LayOut() {
    if (!IsRootCanvas()) {
        return;
    }
    const Placement now = Measure();
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        Transform& transform = GetTransform();
        const glm::vec3 centre(now.origin, 0.0f);
        if (transform.Position() != centre) {
            transform.SetPosition(centre);
        }
        const glm::vec3 scale(now.unit.x);
        if (transform.LocalScale() != scale) {
            transform.SetLocalScale(scale);
        }
    }
    // Nothing measured in it yet: the first child to ask measures it then.
    if (!isPlaced_) {
        return;
    }
    const Rect before = placed_.local;
    // Stored before the children move, because each child's relayout measures itself against
    // Placed().
    placed_ = now;
    // A new scale alone moves no child: going from 1080x1920 to 540x960 under a 1080x1920
    // reference keeps the size in units, and only the Transform's scale drops to 0.5.
    if (before != now.local) {
        RectTransform::Restretch(GetGameObject(), before, now.local);
    }
}

void Canvas::OnEnable() {
    UiLayout::Of(GetGameObject().GetScene()).Join(*this);
    // Switched on mid-frame, it is in place before anything looks at it.
    LayOut();
}

void Canvas::OnDisable() {
    UiLayout::Of(GetGameObject().GetScene()).Leave(*this);
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field<&Canvas::renderMode>("renderMode")
        .Field<&Canvas::sortingOrder>("sortingOrder")
        .Field<&Canvas::scaleMode>("scaleMode")
        .Field<&Canvas::scaleFactor>("scaleFactor")
        .Field<&Canvas::referenceResolution>("referenceResolution")
        .Field<&Canvas::matchWidthOrHeight>("matchWidthOrHeight");
}

} // namespace platform
