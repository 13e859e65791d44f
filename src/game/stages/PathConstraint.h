// PathConstraint: holds an object on a path at the point nearest to where it stands.
//
// The nearest point is found in two passes: a coarse pass over evenly spaced parameters, then a fine
// pass over the two coarse steps around the best of them. Both the scissors of the cutting stage and
// the measuring hand use it every frame, so the number of path evaluations is bounded and counted.
#pragma once

#include "platform/core/Transform.h"
#include "platform/physics/PathComponent.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>
#include <glm/vec3.hpp>

class PathConstraint {
public:
    // How the held object follows the path, as its component's designer fields set it.
    struct Settings {
        int precision1 = 100;
        int precision2 = 200;
        bool followPathOrientation = false;
        bool motor = false;
        int motorForce = 10;
    };

    // World position of `path` at `pos`; below 0 it wraps round a loop and holds the start of an open path.
    static glm::vec3 PositionAt(const platform::PathComponent& path, float pos);
    // The parameter of the path point nearest to `position`: `precision1` coarse candidates, then
    // `precision2` fine ones per coarse step on either side of the best. Only a strictly nearer candidate
    // replaces the best, so the first of equal distances wins. At most precision1 + 2 x precision2
    // evaluations.
    static float Nearest(const platform::PathComponent& path, glm::vec3 position, int precision1,
                         int precision2);
    // Puts `target` on the nearest path point, turns it with the path when asked, keeps only the part of
    // the body's velocity along the path and, with the motor on, pushes the body along it.
    static void Hold(const platform::PathComponent& path, platform::Transform& target,
                     platform::Rigidbody* body, const Settings& settings);
    // Path evaluations made by the searches so far, for tests and benchmarks to take differences of.
    static std::uint64_t Evaluations() { return evaluations_; }

private:
    // The main thread is the only caller.
    static inline std::uint64_t evaluations_ = 0;
};
