// Canvas: the root of a UI tree, with the scaler that sizes it to the screen.
//
// A screen-space canvas covers the whole screen. Its scaler turns canvas units into pixels: with
// ScaleWithScreenSize the layout is authored at referenceResolution and scaled to the screen, matching
// the width (matchWidthOrHeight 0), the height (1) or a blend of the two; with ConstantPixelSize one
// unit is scaleFactor pixels. A world-space canvas is placed by its object's
// transform and keeps its own units; the device draws it in the world.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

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
};

} // namespace platform
