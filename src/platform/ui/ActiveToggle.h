// ActiveToggle: lets a button show, hide or flip an object, such as a menu panel.
//
//   {"type": "ActiveToggle", "fields": {"target": "/UI/SettingsMenu/Panel"}}
//   "onClick": [{"target": "/UI/SettingsMenu/Button#ActiveToggle", "method": "Toggle"}]
//
// Several buttons may share one toggle (the open button, a close button, the backdrop). With no target, or
// one that is gone, the calls do nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class ActiveToggle : public Component {
public:
    Handle<GameObject> target;

    // Shows the target when hidden, hides it when shown (its own active flag, not its parents').
    void Toggle();
    void Show();
    void Hide();

    static void Describe(TypeBuilder<ActiveToggle>& type);
};

} // namespace platform
