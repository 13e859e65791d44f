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
    type.Field("target", &ActiveToggle::target)
        .Method("Toggle", &ActiveToggle::Toggle)
        .Method("Show", &ActiveToggle::Show)
        .Method("Hide", &ActiveToggle::Hide);
}

} // namespace platform
