// PathComponent: a smooth path through designer-placed waypoints, read by a parameter from 0 to 1.
//
// The waypoints are points in the object's local space; the object's Transform carries the path into
// the world. The parameter is a fraction of the path's length (0 its start, 1 its end), so equal steps
// of it cover equal distances. A looping path runs on from its last waypoint back to its first, and a
// parameter outside 0..1 wraps round it (1 is the start again, 1.25 is 0.25); an open path holds its
// ends instead. A presampled path answers positions and rotations from a table of `sampleCount`
// evenly spaced samples, linearly in between; otherwise it evaluates the curve itself.
//
// Rotations face along the direction of travel with world up as up. `disableOrientation` is a flag for
// the objects that follow the path: they should leave their rotation alone; the path still answers.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PathCurve.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace platform {

class PathComponent : public Component {
public:
    // Local points the path passes through, in order.
    std::vector<glm::vec3> waypoints;
    bool loop = false;
    bool presampled = false;
    // Samples of the presampled table, ends included (fewer than 2 count as 2).
    int sampleCount = 100;
    bool disableOrientation = false;

    static void Describe(TypeBuilder<PathComponent>& type);

    // The parameter as the path reads it: wrapped into 0..1 on a loop, clamped to 0..1 otherwise.
    float WrapParameter(float p) const;
    glm::vec3 LocalPositionAt(float p) const;
    // Local rotation facing along the path at p, world up as up.
    glm::quat LocalRotationAt(float p) const;
    // The rotation that turns the forward axis (0, 0, 1) into the local direction of travel at p; always
    // from the curve itself, presampled or not.
    glm::quat ForwardRotationAt(float p) const;
    // Unit local direction of travel at p; zero for a path of fewer than two distinct waypoints.
    glm::vec3 LocalDirectionAt(float p) const;
    // The parameter at which the path passes `waypoints[index]`. Precondition: index is a valid index.
    float WaypointParameter(int index) const;
    // Length of the path in local units.
    float Length() const;
    bool Loops() const { return loop; }
    bool OrientationDisabled() const { return disableOrientation; }

private:
    // The curve through the current waypoints; rebuilt when the waypoints or the loop flag change.
    const PathCurve& Curve() const;
    // The presampled table for the current curve and sample count.
    void EnsureTable() const;
    // Table slot below p and the fraction of the way to the next one.
    void TablePlace(float p, std::size_t& index, float& within) const;

    mutable std::optional<PathCurve> curve_;
    mutable std::vector<glm::vec3> curveWaypoints_;
    mutable bool curveLoop_ = false;
    // Evenly spaced samples from p = 0 to p = 1; emptied whenever the curve is rebuilt, and filled when
    // a presampled path is next asked.
    mutable std::vector<glm::vec3> tablePositions_;
    mutable std::vector<glm::quat> tableRotations_;
    mutable int tableSampleCount_ = 0;
};

} // namespace platform
