// PressArea: a UI spot whose press and release call the methods bound to it in the scene file.
//
//   "onPress":   [{"target": "/Dev#TARSEL.DeveloperOptions", "method": "SetIsDown"}],
//   "onRelease": [{"target": "/Dev#TARSEL.DeveloperOptions", "method": "SetIsDown"}]
//
// It sits on the UI object whose Image catches the press (the router gives a press to the object hit).
// onPress calls its bindings with 1 and onRelease with 0, so a bool method hears true and false. The
// release counts wherever the pointer lets go. An area that goes away while held calls onRelease, so
// whatever it holds down is let go rather than left held with no finger on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/MethodBinding.h"

#include <vector>

namespace platform {

class PressArea : public Component {
public:
    std::vector<MethodBinding> onPress;
    std::vector<MethodBinding> onRelease;

    bool IsHeld() const { return held_; }

    static void Describe(TypeBuilder<PressArea>& type);

protected:
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisable() override;

private:
    void Release();

    bool held_ = false;
};

} // namespace platform
