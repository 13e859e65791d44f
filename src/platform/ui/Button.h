// Button: a UI control whose click calls the methods bound to it in the scene file (MethodBinding.h).
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/MethodBinding.h"

#include <vector>

namespace platform {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<MethodBinding> onClick;

    // Runs onClick when the button is interactable, enabled and on an active object; else nothing.
    void Click();

    static void Describe(TypeBuilder<Button>& type);
};

} // namespace platform
