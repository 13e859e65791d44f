// PathComponent: a smooth path through designer-placed waypoints, read by a parameter from 0 to 1.
//
// The waypoints are points in the object's local space; the object's Transform carries the path into
// the world. The parameter is a fraction of the path's length (0 its start, 1 its end), so equal steps
// of it cover equal distances. A looping path runs on from its last waypoint back to its first, and a
// parameter outside 0..1 wraps round it (1 is the start again, 1.25 is 0.25); an open path holds its
// ends instead. A presampled path answers positions and rotations from a table of `sampleCount`
// evenly spaced samples, linearly in between; otherwise it evaluates the curve itself.
//
// Designers and tools may change the fields at any time; the next answer follows them. A run of many
// evaluations in a row (a nearest-point search) takes a Snapshot instead, which checks the fields and
// reads the world matrix once.
//
// Rotations face along the direction of travel with world up as up. `disableOrientation` is a flag for
// the objects that follow the path: they should leave their rotation alone; the path still answers.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PathCurve.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class PathComponent : public Component {
public:
    // Local points the path passes through, in order.
    std::vector<glm::vec3> waypoints;
    bool loop = false;
    bool presampled = false;
    // Samples of the presampled table, ends included (fewer than 2 count as 2). A file gives at most
    // kMostSamples: a hundred times the default, and a table of under half a megabyte.
    static constexpr int kMostSamples = 10'000;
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

    // The path's positions as they stand when the snapshot is taken, answered exactly as the path itself
    // would answer them. Valid while the path's fields and transform stay as they are and the path lives.
    class Snapshot {
    public:
        glm::vec3 LocalPositionAt(float p) const { return path_->PositionOn(*curve_, p); }
        // The world point at p, as the path's transform places the local one.
        glm::vec3 WorldPositionAt(float p) const {
            return glm::vec3(localToWorld_ * glm::vec4(LocalPositionAt(p), 1.0f));
        }

    private:
        friend class PathComponent;
        Snapshot(const PathComponent& path, const PathCurve& curve, glm::mat4 localToWorld)
            : path_(&path), curve_(&curve), localToWorld_(std::move(localToWorld)) {}

        const PathComponent* path_;
        const PathCurve* curve_;
        glm::mat4 localToWorld_;
    };
    Snapshot Snap() const;

private:
    // The curve through the current waypoints; rebuilt when the waypoints or the loop flag change.
    const PathCurve& Curve() const;
    // The presampled table for `curve` (the current one) and the sample count.
    void EnsureTable(const PathCurve& curve) const;
    // The curve, and the table when presampled, brought up to date with the fields.
    const PathCurve& UpToDate() const;
    // The local position at p on an up-to-date curve (and table).
    glm::vec3 PositionOn(const PathCurve& curve, float p) const;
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
