/*
 * Builds the world-space sphere that overlap and ray tests use.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

Collider::Shape SphereCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    // Mirrored axes have negative scale, hence the absolute value: scale (-3, 1, 2) with radius
    // 0.5 gives 1.5.
    const glm::vec3 scale = glm::abs(transform.LossyScale());
    return Sphere{transform.TransformPoint(center), std::abs(radius) * std::max({scale.x, scale.y, scale.z})};
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    DescribeCommon(type);
    type.Field<&SphereCollider::radius>("radius");
}

} // namespace platform
