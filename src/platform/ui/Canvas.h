// Canvas: the root of a UI tree, with the scaler that sizes it to the screen.
//
// A screen-space canvas covers the whole screen. Its scaler turns canvas units into pixels: with
// ScaleWithScreenSize the layout is authored at referenceResolution and scaled to the screen, matching
// the width (matchWidthOrHeight 0), the height (1) or a blend of the two; with ConstantPixelSize one
// unit is scaleFactor pixels. A world-space canvas is placed by its object's
// transform and keeps its own units; the device draws it in the world.
//
// A root screen-space canvas's Transform sits at the screen's centre in pixels, scaled by the scaler. An
// enabled canvas is laid out at once and then by each layout pass, which does nothing unless the screen,
// the scaler or (world space) the canvas's rectangle changed.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace platform {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Canvases draw in order of sortingOrder, lower first.
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // Pixels per canvas unit under ConstantPixelSize.
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height; values outside 0..1 count as the nearer end.
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit on the current screen; 1 for a world-space canvas.
    float ScaleFactor() const;
    // The canvas's size in its own units: the screen divided by the scale for a screen-space canvas.
    glm::vec2 CanvasSize() const;
    // No canvas above it: it lays out its tree rather than being laid out.
    bool IsRootCanvas() const;

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RectTransform;
    friend class UiLayout;
    using Placement = RectTransform::Placement;

    // The canvas's rectangle now, and where it sits on the screen.
    Placement Measure() const;
    // The rectangle the children are placed in, as last laid out; measured on first use.
    const Placement& Placed() const;
    // A root canvas: drives its Transform and, when its rectangle changed, moves its children.
    void LayOut();

    mutable Placement placed_;
    mutable bool isPlaced_ = false;
};

} // namespace platform
