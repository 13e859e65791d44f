/*
 * Pairs each release with a press through one held flag: a press sets it, and pointer up or
 * disabling goes through Release, which does nothing unless it is set.
 */
#include "platform/ui/PressArea.h"

namespace platform {

void PressArea::OnPointerDown(const PointerEvent& event) {
    (void)event;
    held_ = true;
    InvokeBindings(onPress, 1.0, *this, "onPress");
}

void PressArea::OnPointerUp(const PointerEvent& event) {
    (void)event;
    Release();
}

void PressArea::OnDisable() {
    Release();
}

void PressArea::Release() {
    if (!held_) {
        return;
    }
    // Cleared before the calls, so a bound method that disables this area does not release it
    // twice.
    held_ = false;
    InvokeBindings(onRelease, 0.0, *this, "onRelease");
}

void PressArea::Describe(TypeBuilder<PressArea>& type) {
    type.Field<&PressArea::onPress>("onPress").Field<&PressArea::onRelease>("onRelease");
}

} // namespace platform
