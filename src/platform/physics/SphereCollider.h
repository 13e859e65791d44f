// SphereCollider: a ball around the collider's centre.
//
// The radius grows with the largest of the object's world scale factors, so the ball stays round.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Shape WorldShape() const override;

    static void Describe(TypeBuilder<SphereCollider>& type);
};

} // namespace platform
