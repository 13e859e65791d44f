// Camera: a perspective view of the scene from its object's pose.
//
// Cameras draw in order of depth (lower first); the background colour fills what no object covers.
#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/TypeBuilder.h"

namespace platform {

class Camera : public Component {
public:
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static void Describe(TypeBuilder<Camera>& type);
};

} // namespace platform
