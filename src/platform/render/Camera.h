// Camera: a perspective view of the scene from its object's pose.
//
// Cameras draw in order of depth (lower first, scene order among equals); the background colour fills
// what no object covers. A camera draws only the objects whose layer (0 to 31) is a bit of its culling
// mask, as physics layer masks read layers.
// Projection follows the world's conventions: the camera looks along its forward (+z local) with +x
// right and +y up, left-handed; screen points are pixels of the whole screen, origin bottom left, y up,
// and a screen point's z is its depth along the camera's forward axis. The renderer makes its own
// right-handed matrices from the same pose and field of view.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

class Camera : public Component {
public:
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    // Bit n set: the camera draws objects on layer n. All layers by default.
    int cullingMask = -1;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera on an
    // active object, else nullptr.
    static Camera* Main();
    // The one of `cameras` (in creation order) that Main would pick among them.
    static Camera* MainAmong(const std::vector<Camera*>& cameras);

    // Screen width over height.
    static float Aspect();
    // Pixels (x, y) and, as z, the depth of the point along the camera's forward axis.
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // The world point at pixel (x, y) whose depth along the forward axis is z.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;
    // The ray from the near clip plane through a pixel, with a unit direction.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    // Whether the camera draws objects on `layer`.
    bool Sees(int layer) const;

    static void Describe(TypeBuilder<Camera>& type);

private:
    // Half the width and half the height of the view at depth 1.
    glm::vec2 HalfExtentAtUnitDepth() const;
};

} // namespace platform
