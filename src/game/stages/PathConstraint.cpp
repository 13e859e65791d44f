#include "game/stages/PathConstraint.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// Below 0 a loop wraps round and an open path holds its start.
float HeldParameter(const platform::PathComponent& path, float pos) {
    if (pos < 0.0f) {
        return path.Loops() ? pos + 1.0f : 0.0f;
    }
    return pos;
}

} // namespace

glm::vec3 PathConstraint::PositionAt(const platform::PathComponent& path, float pos) {
    return path.GetTransform().TransformPoint(path.LocalPositionAt(HeldParameter(path, pos)));
}

float PathConstraint::Nearest(const platform::PathComponent& path, glm::vec3 position, int precision1,
                              int precision2) {
    // Fewer than one step would divide by zero or never advance the fine pass.
    const int coarseSteps = std::max(precision1, 1);
    const int fineSteps = std::max(precision2, 1);
    const float step = 1.0f / static_cast<float>(coarseSteps);
    float best = 0.0f;
    float smallest = std::numeric_limits<float>::max();
    // The same points PositionAt gives, with the fields checked and the matrix read once per search.
    const platform::PathComponent::Snapshot snapshot = path.Snap();
    const auto consider = [&](float p) {
        ++evaluations_;
        const float distance = glm::distance(snapshot.WorldPositionAt(HeldParameter(path, p)), position);
        if (distance < smallest) {
            smallest = distance;
            best = p;
        }
    };
    for (int i = 0; i < coarseSteps; ++i) {
        consider(static_cast<float>(i) * step);
    }
    const float lower = best - step;
    const float upper = best + step;
    const float increment = step / static_cast<float>(fineSteps);
    // Counted rather than summed, so the steps do not drift; the count also keeps rounding from adding a
    // candidate past the two coarse steps.
    for (int k = 0; k < 2 * fineSteps; ++k) {
        const float p = lower + static_cast<float>(k) * increment;
        if (!(p < upper)) {
            break;
        }
        consider(p);
    }
    return best;
}

void PathConstraint::Hold(const platform::PathComponent& path, platform::Transform& target,
                          platform::Rigidbody* body, const Settings& settings) {
    const platform::Transform& pathTransform = path.GetTransform();
    const float p = Nearest(path, target.Position(), settings.precision1, settings.precision2);
    target.SetPosition(PositionAt(path, p));
    if (settings.followPathOrientation && !path.OrientationDisabled()) {
        target.SetRotation(pathTransform.Rotation() * path.LocalRotationAt(p));
    }
    if (body == nullptr) {
        return;
    }
    // The path's transform may be scaled; a unit direction keeps the projection and the push true to size.
    glm::vec3 direction = pathTransform.TransformVector(path.ForwardRotationAt(p) * kForward);
    const float length = glm::length(direction);
    if (length <= 0.0f) {
        return;
    }
    direction /= length;
    body->velocity = direction * glm::dot(body->velocity, direction);
    if (settings.motor) {
        body->AddForce(direction * static_cast<float>(settings.motorForce));
    }
}
