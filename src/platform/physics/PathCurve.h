// PathCurve: a smooth curve through every point of a path, walked at an even pace.
//
// The curve is a centripetal Catmull-Rom spline (no cusps or loops, even with uneven spacing). An open
// curve gives its ends tangents by reflecting their neighbours; a closed one runs on from the last point
// back to the first and is smooth there too. An arc-length table, built once, maps a fraction of the
// whole length to a point, so equal steps of the fraction cover equal distances along the curve.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

class PathCurve {
public:
    // One point gives a constant curve, two a straight line (or, closed, there and back). Repeated
    // neighbours count once, and so does a closed curve's last point when it repeats the first.
    explicit PathCurve(const std::vector<glm::vec3>& points, bool closed = false);

    // The point at `fraction` (clamped to 0..1) of the curve's length.
    glm::vec3 PointAt(float fraction) const;
    // The unit direction of travel at `fraction` (clamped to 0..1); zero when the curve is one point.
    glm::vec3 DirectionAt(float fraction) const;
    // The fraction at which the curve passes the given point `inputIndex` (an index into the points
    // given to the constructor; a repeated point is passed where its first copy is). Precondition:
    // inputIndex < the number of points given.
    float FractionOfInput(std::size_t inputIndex) const;
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    bool Closed() const { return closed_; }
    // The points the curve passes through, in order.
    const std::vector<glm::vec3>& Points() const { return points_; }

private:
    struct Place {
        std::size_t segment;
        float s;
    };

    std::size_t SegmentCount() const;
    // Where on which segment the curve is at `fraction`; needs at least one segment.
    Place Locate(float fraction) const;
    // Point at parameter s (0..1) of segment `segment`, from its start point to the next point.
    glm::vec3 SegmentPoint(std::size_t segment, float s) const;
    glm::vec3 SegmentVelocity(std::size_t segment, float s) const;
    glm::vec3 SegmentEnd(std::size_t segment) const;
    glm::vec3 ControlPoint(std::ptrdiff_t index) const;
    void BuildTangents();
    void BuildLengthTable();

    std::vector<glm::vec3> points_;
    bool closed_;
    // For each point given to the constructor, the index of the point of points_ it became.
    std::vector<std::size_t> inputToPoint_;
    // Per segment: the Hermite tangents at its start and end, scaled to the segment's parameter.
    std::vector<glm::vec3> startTangents_;
    std::vector<glm::vec3> endTangents_;
    // Arc length from the start to each table sample; sample j sits at segment j / kSamples.
    std::vector<float> lengths_;
};

} // namespace platform
