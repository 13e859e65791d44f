// ClothMovement: a diagnostic trigger that logs inner cloth coming in and outer cloth going out.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

class ClothMovement : public platform::Component {
public:
    // Set on the scene object; nothing reads it.
    platform::Handle<platform::Transform> cloth;

    static void Describe(platform::TypeBuilder<ClothMovement>& type);

protected:
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
