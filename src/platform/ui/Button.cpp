/*
 * Turns a click into calls of the bound methods and passes no event value, so a binding without
 * its own argument gets none.
 */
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
    type.Field<&Button::interactable>("interactable").Field<&Button::onClick>("onClick");
}

} // namespace platform
