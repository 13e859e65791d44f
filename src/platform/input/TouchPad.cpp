/*
 * Turns one finger's press into two axis values. The press point is the origin that each later
 * drag is measured from, and held_ gates drag, release and disable, so one that arrives without a
 * press changes nothing. Every new value goes through SetValue, which stores it and, if an engine
 * is current, publishes it.
 */
#include "platform/input/TouchPad.h"

#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace platform {

void TouchPad::OnPointerDown(const PointerEvent& event) {
    held_ = true;
    pressPoint_ = event.position;
    SetValue({0.0f, 0.0f});
    InvokeBindings(onPress, 1.0, *this, "onPress");
}

void TouchPad::OnDrag(const PointerEvent& event) {
    if (!held_) {
        return;
    }
    const glm::vec2 offset = (event.position - pressPoint_) / PixelsPerUnit();
    // With no radius any push is a full one.
    glm::vec2 value = radius > 0.0f ? offset / radius : offset;
    const float length = glm::length(value);
    // The length test avoids dividing by zero when a pad without radius has not moved. At scale 2
    // and radius 100, a 50 pixel drag reads 0.25.
    if (length > 1.0f || (radius <= 0.0f && length > 0.0f)) {
        value /= length;
    }
    SetValue(value);
}

void TouchPad::OnPointerUp(const PointerEvent& event) {
    (void)event;
    if (!held_) {
        return;
    }
    held_ = false;
    SetValue({0.0f, 0.0f});
    InvokeBindings(onRelease, 0.0, *this, "onRelease");
}

// Clearing held_ makes a later OnPointerUp return early, so onRelease stays silent for this press.
void TouchPad::OnDisable() {
    if (held_) {
        held_ = false;
        SetValue({0.0f, 0.0f});
    }
}

float TouchPad::PixelsPerUnit() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    const Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return scale > 0.0f ? scale : 1.0f;
}

void TouchPad::SetValue(glm::vec2 value) {
    value_ = value;
    if (EngineContext::HasCurrent()) {
        Input& input = Input::Main();
        input.SetAxis(kHorizontalAxis, value.x);
        input.SetAxis(kVerticalAxis, value.y);
    }
}

void TouchPad::Describe(TypeBuilder<TouchPad>& type) {
    type.Field<&TouchPad::radius>("radius").Field<&TouchPad::onPress>("onPress").Field<&TouchPad::onRelease>(
        "onRelease");
}

} // namespace platform
