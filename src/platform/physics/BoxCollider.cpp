/*
 * Builds the collider's world box from its object's transform and describes its size field.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {

Collider::Shape BoxCollider::WorldShape() const {
    const Transform& transform = GetTransform();
    // The absolute value keeps half sizes positive under mirroring: size 2 at scale -3 gives 3.
    return Box{transform.TransformPoint(center), glm::mat3_cast(transform.Rotation()),
               glm::abs(size * transform.LossyScale()) * 0.5f};
}

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    DescribeCommon(type);
    type.Field<&BoxCollider::size>("size");
}

} // namespace platform
