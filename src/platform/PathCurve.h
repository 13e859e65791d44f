// PathCurve: a smooth curve through every point of a path, walked at an even pace.
//
// The curve is a centripetal Catmull-Rom spline (no cusps or loops, even with uneven spacing); its ends
// get tangents by reflecting their neighbours. An arc-length table, built once, maps a fraction of the
// whole length to a point, so equal steps of the fraction cover equal distances along the curve.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

class PathCurve {
public:
    // One point gives a constant curve, two a straight line. Repeated neighbours count once.
    explicit PathCurve(std::vector<glm::vec3> points);

    // The point at `fraction` (clamped to 0..1) of the curve's length.
    glm::vec3 PointAt(float fraction) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    // The points the curve passes through, in order.
    const std::vector<glm::vec3>& Points() const { return points_; }

private:
    // Point at parameter s (0..1) of segment `segment`, from points_[segment] to points_[segment + 1].
    glm::vec3 SegmentPoint(std::size_t segment, float s) const;
    glm::vec3 ControlPoint(std::ptrdiff_t index) const;
    void BuildTangents();
    void BuildLengthTable();

    std::vector<glm::vec3> points_;
    // Per segment: the Hermite tangents at its start and end, scaled to the segment's parameter.
    std::vector<glm::vec3> startTangents_;
    std::vector<glm::vec3> endTangents_;
    // Arc length from the start to each table sample; sample j sits at segment j / kSamples.
    std::vector<float> lengths_;
};

} // namespace platform
