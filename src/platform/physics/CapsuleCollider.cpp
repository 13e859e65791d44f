/*
 * Turns radius, height and direction into a world capsule, stored as a segment and a radius.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

Collider::Shape CapsuleCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    // The clamp keeps the vector index valid for an out-of-range direction.
    const int along = std::clamp(static_cast<int>(direction), 0, 2);
    const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float worldRadius = std::abs(radius) * across;
    // Radius 0.5 and height 2 along Y at scale (1, 3, 2) give a world radius of 1 and a half
    // segment of 3 - 1 = 2.
    const float halfSegment = std::max(std::abs(height) * scale[along] * 0.5f - worldRadius, 0.0f);
    glm::vec3 axis(0.0f);
    axis[along] = 1.0f;
    const glm::vec3 middle = transform.TransformPoint(center);
    const glm::vec3 offset = transform.TransformDirection(axis) * halfSegment;
    return Capsule{middle - offset, middle + offset, worldRadius};
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    DescribeCommon(type);
    type.Field<&CapsuleCollider::radius>("radius")
        .Field<&CapsuleCollider::height>("height")
        .Field<&CapsuleCollider::direction>("direction");
}

} // namespace platform
