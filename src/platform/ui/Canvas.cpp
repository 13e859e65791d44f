#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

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
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::CanvasSize() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = GetComponent<RectTransform>();
        return rect != nullptr ? rect->sizeDelta : glm::vec2(0.0f);
    }
    const float scale = ScaleFactor();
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

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

} // namespace platform
