// Rotation: the angle conventions of the game's world, in one place.
//
// Left-handed world, +x right, +y up, +z forward. Euler angles are degrees (x pitch, y yaw, z roll),
// applied roll first, then pitch, then yaw; a positive angle turns clockwise looking along the axis.
// The rotation of a vector is the ordinary quaternion product, so glm does the arithmetic.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class Rotation {
public:
    static constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

    // Rotation from Euler degrees (x pitch, y yaw, z roll).
    static glm::quat Euler(glm::vec3 degrees);
    // Euler degrees of a rotation, each in 0..360.
    static glm::vec3 ToEuler(glm::quat rotation);
    // Rotation about `axis` by `degrees`.
    static glm::quat AngleAxis(float degrees, glm::vec3 axis);
    // Rotation whose forward is `forward` and whose up is as near `up` as it can be; identity for a zero
    // forward.
    static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = kUp);
    // Component-wise lerp the shorter way, normalised.
    static glm::quat Nlerp(glm::quat from, glm::quat to, float t);
    // Angle in degrees between two rotations.
    static float Angle(glm::quat a, glm::quat b);
    // Signed shortest difference from `from` to `to`, in -180..180 degrees.
    static float DeltaAngle(float from, float to);
    // Heading of a direction in degrees: 0 faces +z, 90 faces +x.
    static float Heading(glm::vec3 direction);
};

} // namespace platform
