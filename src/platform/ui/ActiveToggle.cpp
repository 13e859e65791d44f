/*
 * Looks the target up through its handle on each call and sets only that object's own active flag,
 * so a target that no longer resolves leaves the call with nothing to do.
 */
#include "platform/ui/ActiveToggle.h"

namespace platform {

void ActiveToggle::Toggle() {
    if (GameObject* object = target.Get()) {
        object->SetActive(!object->ActiveSelf());
    }
}

void ActiveToggle::Show() {
    if (GameObject* object = target.Get()) {
        object->SetActive(true);
    }
}

void ActiveToggle::Hide() {
    if (GameObject* object = target.Get()) {
        object->SetActive(false);
    }
}

void ActiveToggle::Describe(TypeBuilder<ActiveToggle>& type) {
    type.Field<&ActiveToggle::target>("target")
        .Method<&ActiveToggle::Toggle>("Toggle")
        .Method<&ActiveToggle::Show>("Show")
        .Method<&ActiveToggle::Hide>("Hide");
}

} // namespace platform
