// TouchPad: an on-screen pad that turns a finger's drag into the axes "Horizontal" and "Vertical".
//
// It sits on a UI object with a RectTransform (and an Image that catches presses). A press on it
// captures the pointer; each drag sets the axes to the finger's offset from the press point, in canvas
// units, divided by `radius` and kept within the unit circle; the release sets both to 0. onPress and
// onRelease call their bindings with 1 and 0, so a bool method (the game manager's TouchManager) hears
// true and false.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/MethodBinding.h"

#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class TouchPad : public Component {
public:
    static constexpr const char* kHorizontalAxis = "Horizontal";
    static constexpr const char* kVerticalAxis = "Vertical";

    // The drag, in canvas units, that reads as a full axis.
    float radius = 100.0f;
    std::vector<MethodBinding> onPress;
    std::vector<MethodBinding> onRelease;

    bool IsHeld() const { return held_; }
    // The axes this drag gives: (Horizontal, Vertical).
    glm::vec2 Value() const { return value_; }

    static void Describe(TypeBuilder<TouchPad>& type);

protected:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // A pad that goes away while held must not leave the axes pushed.
    void OnDisable() override;

private:
    // Pixels to canvas units of the canvas that lays the pad out.
    float PixelsPerUnit() const;
    void SetValue(glm::vec2 value);

    bool held_ = false;
    glm::vec2 pressPoint_{0.0f};
    glm::vec2 value_{0.0f};
};

} // namespace platform
