#include "platform/core/Mathf.h"

#include "platform/core/Rotation.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A zero smoothing time would mean an infinitely stiff spring.
constexpr float kShortestSmoothTime = 1e-4f;

} // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(kShortestSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    // A spring that can not go faster than maxSpeed chases a target at most maxSpeed * smoothTime away.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    // Critically damped: x(t) = (x0 + (v0 + omega x0) t) e^(-omega t), with x measured from the goal.
    const float decay = std::exp(-omega * deltaTime);
    const float drift = (velocity + omega * change) * deltaTime;
    float result = goal + (change + drift) * decay;
    velocity = (velocity - omega * drift) * decay;
    // A spring started moving fast enough towards the target would sail past it; stop there instead.
    const float before = target - current;
    const float after = target - result;
    if ((before > 0.0f && after < 0.0f) || (before < 0.0f && after > 0.0f)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
    return SmoothDamp(current, current + Rotation::DeltaAngle(current, target), velocity, smoothTime,
                      deltaTime, maxSpeed);
}

} // namespace platform
