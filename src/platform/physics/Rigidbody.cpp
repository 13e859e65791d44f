/*
 * Moves a body by its velocity and gathered forces, and enters or leaves its scene's physics as it
 * is enabled or disabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace platform {
namespace {

// Keeps force / mass finite for a body the designer left weightless.
constexpr float kSmallestMass = 1e-7f;

} // namespace

void Rigidbody::Integrate(float dt, glm::vec3 gravity) {
    const glm::vec3 force = force_;
    // Cleared before the kinematic test, so forces cannot pile up and act all at once when the
    // body stops being kinematic.
    force_ = glm::vec3(0.0f);
    if (isKinematic) {
        return;
    }
    const glm::vec3 acceleration =
        force / std::max(mass, kSmallestMass) + (useGravity ? gravity : glm::vec3(0.0f));
    // Force 10 on mass 2 without gravity, dt 0.1: velocity gains 0.5, position 0.05.
    velocity += acceleration * dt;
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + velocity * dt);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field<&Rigidbody::mass>("mass")
        .Field<&Rigidbody::velocity>("velocity")
        .Field<&Rigidbody::isKinematic>("isKinematic")
        .Field<&Rigidbody::useGravity>("useGravity");
}

void Rigidbody::OnEnable() {
    Physics::Of(GetGameObject().GetScene()).Add(*this);
}

void Rigidbody::OnDisable() {
    Physics::Of(GetGameObject().GetScene()).Remove(*this);
}

} // namespace platform
