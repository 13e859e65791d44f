// Collider: the base of the physics shapes (sphere, box, capsule) that may be triggers.
//
// A collider takes part in physics while it is enabled and its object is active: it joins its scene's
// Physics on OnEnable and leaves it on OnDisable. Its shape follows its object's world pose; `center` is
// in the object's local space and sizes scale with the object's world scale. Boxes stay oriented boxes,
// so a thin rotated cloth piece is touched only where it really is.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <variant>

namespace platform {

class Rigidbody;
class Collider;

// A half line from `origin` along `direction` (a unit vector when made by a camera or by Physics).
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// What a ray query found: the collider, the world point where the ray enters it and the distance there.
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

class Collider : public Component {
public:
    // A trigger reports contacts and stops nothing.
    bool isTrigger = false;
    // The shape's centre in the object's local space.
    glm::vec3 center{0.0f};

    // Shapes in world space, as the overlap and ray tests see them.
    struct Sphere {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
    };
    struct Box {
        glm::vec3 center{0.0f};
        // Columns: the world directions of the box's local x, y and z (unit vectors).
        glm::mat3 axes{1.0f};
        glm::vec3 halfSize{0.0f};
    };
    // A segment from `start` to `end` swept by a sphere of `radius`.
    struct Capsule {
        glm::vec3 start{0.0f};
        glm::vec3 end{0.0f};
        float radius = 0.0f;
    };
    using Shape = std::variant<Sphere, Box, Capsule>;

    // An axis-aligned box in world space.
    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};

        bool Intersects(const Bounds& other) const;
    };

    // This collider's shape where its object stands now.
    virtual Shape WorldShape() const = 0;
    // The axis-aligned box around the world shape.
    Bounds WorldBounds() const;
    // True when the two shapes touch or overlap (touching counts).
    bool Overlaps(const Collider& other) const;
    // Where the ray enters this collider, within `maxDistance`; a ray that starts inside finds nothing.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);
    // The rigid body on this object or the nearest parent that has one, or nullptr.
    Rigidbody* AttachedRigidbody() const;

    static Bounds ShapeBounds(const Shape& shape);
    static bool ShapesOverlap(const Shape& a, const Shape& b);
    // The distance along `ray` (whose direction is a unit vector) at which it enters `shape`.
    static std::optional<float> RayEntry(const Shape& shape, const Ray& ray);

    // Taking part in its scene's physics now (enabled, on an active object, not destroyed).
    bool InPhysics() const { return inPhysics_; }

protected:
    Collider() = default;
    // Copies the designer's state; the copy joins physics when it is enabled.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

    // The designer fields every collider shares.
    template <class T>
    static void DescribeCommon(TypeBuilder<T>& type) {
        type.template Field<&Collider::isTrigger>("isTrigger").template Field<&Collider::center>("center");
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;

    bool inPhysics_ = false;
    // Which entry into physics this is; a collider that left and came back is a new one to its contacts.
    std::uint64_t serial_ = 0;
};

} // namespace platform
