#include "platform/ui/Button.h"

#include <optional>

namespace platform {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    InvokeBindings(onClick, std::nullopt, *this, "onClick");
}

void Button::Describe(TypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
}

} // namespace platform
