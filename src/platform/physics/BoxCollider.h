// BoxCollider: a box around the collider's centre, turned with its object.
//
// `size` is in the object's local space; the world box is scaled per axis by the object's world scale
// and keeps the object's world rotation, so a thin piece laid at an angle is tested as laid.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    Shape WorldShape() const override;

    static void Describe(TypeBuilder<BoxCollider>& type);
};

} // namespace platform
