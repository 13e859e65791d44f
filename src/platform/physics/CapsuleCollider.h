// CapsuleCollider: a rounded rod along one of the object's local axes.
//
// `height` is the whole length, the two round ends included; a height below twice the radius leaves a
// ball. The radius grows with the larger world scale across the rod, the length with the scale along it.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    // The local axis the rod runs along.
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Direction direction = Direction::Y;

    Shape WorldShape() const override;

    static void Describe(TypeBuilder<CapsuleCollider>& type);
};

} // namespace platform
