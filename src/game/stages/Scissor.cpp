/*
 * Switches off the whole object of a collider tagged Cloth on entry and ignores every other
 * collider.
 */
#include "game/stages/Scissor.h"

#include "platform/core/GameObject.h"

void Scissor::OnTriggerEnter(platform::Collider& other) {
    if (other.GetGameObject().CompareTag("Cloth")) {
        other.GetGameObject().SetActive(false);
    }
}

void Scissor::Describe(platform::TypeBuilder<Scissor>& type) {
    DescribeSingleton(type);
}
