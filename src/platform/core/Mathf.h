// Mathf: small numeric helpers the game's per-frame motion needs.
//
// SmoothDamp is a critically damped spring: it moves a value towards a target as fast as it can without
// ever swinging past it, and keeps its rate of change in a velocity the caller holds between frames.
// Each step is the spring's exact solution over the step, so the result does not depend on how a span
// of time is cut into frames.
#pragma once

#include <limits>

namespace platform {

class Mathf {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // One step of `deltaTime` seconds from `current` towards `target`. `smoothTime` is roughly the time
    // the spring takes to get there (it is 2 / the spring's angular frequency); `maxSpeed` caps the
    // speed. `velocity` is read and updated. A step of no time changes nothing.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = kInfinity);
    // SmoothDamp for angles in degrees, taking the shorter way round. The result is not wrapped: from 350
    // towards 10 it runs up to 370.
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = kInfinity);
};

} // namespace platform
