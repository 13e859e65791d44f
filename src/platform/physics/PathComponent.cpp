/*
 * Answers position, direction and rotation queries along a waypoint path. Each query first brings
 * a cached PathCurve into line with the fields, then reads the curve or, when presampled, a table
 * sampled from it. Directions come from the curve in either mode. The caches are mutable, so even
 * const queries may rewrite them.
 */
#include "platform/physics/PathComponent.h"

#include "platform/core/Rotation.h"

#include <algorithm>
#include <cmath>

namespace platform {

void PathComponent::Describe(TypeBuilder<PathComponent>& type) {
    type.Field<&PathComponent::waypoints>("waypoints")
        .Field<&PathComponent::loop>("loop")
        .Field<&PathComponent::presampled>("presampled")
        .Count<&PathComponent::sampleCount, kMostSamples>("sampleCount")
        .Field<&PathComponent::disableOrientation>("disableOrientation");
}

float PathComponent::WrapParameter(float p) const {
    if (!loop) {
        return std::clamp(p, 0.0f, 1.0f);
    }
    // floor rounds towards minus infinity, so negatives wrap forwards too: -0.25 - (-1) = 0.75.
    const float wrapped = p - std::floor(p);
    // A tiny negative p can round up to exactly 1 after the subtraction.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

const PathCurve& PathComponent::Curve() const {
    // Designers and tools may change the fields at run time; a stale curve would be silently wrong.
    if (!curve_ || curveLoop_ != loop || curveWaypoints_ != waypoints) {
        curve_.emplace(waypoints, loop);
        curveWaypoints_ = waypoints;
        curveLoop_ = loop;
        // EnsureTable compares only the sample count, so an empty table is its sole sign that the
        // curve has changed.
        tablePositions_.clear();
        tableRotations_.clear();
    }
    return *curve_;
}

void PathComponent::EnsureTable(const PathCurve& curve) const {
    // At least two slots keep the division by slots - 1 and TablePlace's size() - 2 valid.
    const int samples = std::max(sampleCount, 2);
    if (!tablePositions_.empty() && tableSampleCount_ == samples) {
        return;
    }
    // A loop's last sample is its start again, so a loop keeps one more slot than it has samples.
    const std::size_t slots = static_cast<std::size_t>(samples) + (loop ? 1 : 0);
    tablePositions_.resize(slots);
    tableRotations_.resize(slots);
    for (std::size_t i = 0; i < slots; ++i) {
        const float p = static_cast<float>(i) / static_cast<float>(slots - 1);
        tablePositions_[i] = curve.PointAt(p);
        tableRotations_[i] = Rotation::LookRotation(curve.DirectionAt(p));
    }
    tableSampleCount_ = samples;
}

void PathComponent::TablePlace(float p, std::size_t& index, float& within) const {
    const float position = WrapParameter(p) * static_cast<float>(tablePositions_.size() - 1);
    // Stopping at the last but one slot keeps index + 1 readable: with 100 slots, p = 1 on an open
    // path gives position 99, index 98 and within 1.
    index = std::min(static_cast<std::size_t>(position), tablePositions_.size() - 2);
    within = position - static_cast<float>(index);
}

const PathCurve& PathComponent::UpToDate() const {
    // Curve() must come first, since a rebuild empties the table that EnsureTable then fills.
    const PathCurve& curve = Curve();
    if (presampled) {
        EnsureTable(curve);
    }
    return curve;
}

glm::vec3 PathComponent::PositionOn(const PathCurve& curve, float p) const {
    if (!presampled) {
        return curve.PointAt(WrapParameter(p));
    }
    std::size_t index = 0;
    float within = 0.0f;
    TablePlace(p, index, within);
    return tablePositions_[index] + (tablePositions_[index + 1] - tablePositions_[index]) * within;
}

glm::vec3 PathComponent::LocalPositionAt(float p) const {
    return PositionOn(UpToDate(), p);
}

PathComponent::Snapshot PathComponent::Snap() const {
    // The snapshot points at this path and its cached curve but copies the matrix; PositionOn
    // checks nothing, so both caches are refreshed here.
    return Snapshot(*this, UpToDate(), GetTransform().LocalToWorldMatrix());
}

glm::quat PathComponent::LocalRotationAt(float p) const {
    if (!presampled) {
        return Rotation::LookRotation(LocalDirectionAt(p));
    }
    EnsureTable(Curve());
    std::size_t index = 0;
    float within = 0.0f;
    TablePlace(p, index, within);
    return Rotation::Nlerp(tableRotations_[index], tableRotations_[index + 1], within);
}

glm::quat PathComponent::ForwardRotationAt(float p) const {
    return Rotation::LookRotation(LocalDirectionAt(p));
}

glm::vec3 PathComponent::LocalDirectionAt(float p) const {
    return Curve().DirectionAt(WrapParameter(p));
}

float PathComponent::WaypointParameter(int index) const {
    // On a loop the last waypoint falls short of 1, because the closing segment follows it.
    return Curve().FractionOfInput(static_cast<std::size_t>(index));
}

float PathComponent::Length() const {
    return Curve().Length();
}

} // namespace platform
