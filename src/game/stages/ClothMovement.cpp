/*
 * Writes a log line when a collider tagged "InnerCloth" enters the trigger and when one tagged
 * "OutterCloth" leaves it; the opposite crossings and other tags pass silently.
 */
#include "game/stages/ClothMovement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ClothMovement::OnTriggerEnter(platform::Collider& other) {
    if (other.GetGameObject().CompareTag("InnerCloth")) {
        platform::Log::Info("Inner");
    }
}

void ClothMovement::OnTriggerExit(platform::Collider& other) {
    if (other.GetGameObject().CompareTag("OutterCloth")) {
        platform::Log::Info("Outter");
    }
}

void ClothMovement::Describe(platform::TypeBuilder<ClothMovement>& type) {
    type.Field<&ClothMovement::cloth>("cloth");
}
