// Rigidbody: a physics body that moves its object by a velocity and the forces pushed on it.
//
// Each fixed step, right after FixedUpdate, a live body integrates semi-implicitly:
//   velocity += (force / mass + gravity when useGravity) * dt;  position += velocity * dt.
// Forces added since the previous step act in that one step and are then cleared. A kinematic body
// is moved by code only: the step neither moves it nor keeps its forces. There is no solid collision
// response; bodies pass through each other and only triggers report contacts.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <glm/vec3.hpp>

namespace platform {

class Rigidbody : public Component {
public:
    // Kilograms; a mass that is not positive counts as the smallest positive one.
    float mass = 1.0f;
    // World units per second.
    glm::vec3 velocity{0.0f};
    bool isKinematic = false;
    // Off by default: the game's bodies are moved by code, never dropped.
    bool useGravity = false;

    // Pushes with `force` (mass times acceleration) during the next fixed step.
    void AddForce(glm::vec3 force) { force_ += force; }
    // The force gathered for the next fixed step.
    glm::vec3 PendingForce() const { return force_; }

    // Engine side: one fixed step of `dt` seconds under `gravity`.
    void Integrate(float dt, glm::vec3 gravity);

    static void Describe(TypeBuilder<Rigidbody>& type);

    Rigidbody() = default;
    // Copies the designer's state; no force is pending on the copy.
    Rigidbody(const Rigidbody& other)
        : Component(other), mass(other.mass), velocity(other.velocity), isKinematic(other.isKinematic),
          useGravity(other.useGravity) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 force_{0.0f};
};

} // namespace platform
