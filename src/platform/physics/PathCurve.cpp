#include "platform/physics/PathCurve.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace platform {
namespace {

// Table samples per segment: enough that the pace stays even to a fraction of a millimetre on the
// paths the game uses, small enough to build in a blink when a tween starts.
constexpr std::size_t kSamples = 64;
// Points closer than this are one point: a zero-length knot interval would divide by zero.
constexpr float kSamePoint = 1e-6f;

// Centripetal parameterisation: knot intervals grow with the square root of the distance.
float KnotInterval(glm::vec3 a, glm::vec3 b) {
    return std::max(std::sqrt(glm::distance(a, b)), 1e-6f);
}

} // namespace

PathCurve::PathCurve(const std::vector<glm::vec3>& points, bool closed) : closed_(closed) {
    points_.reserve(points.size());
    inputToPoint_.reserve(points.size());
    for (const glm::vec3& p : points) {
        if (points_.empty() || glm::distance(points_.back(), p) > kSamePoint) {
            points_.push_back(p);
        }
        inputToPoint_.push_back(points_.size() - 1);
    }
    // A loop drawn back onto its start closes by itself; the copy would be a zero-length segment.
    if (closed_ && points_.size() > 2 && glm::distance(points_.back(), points_.front()) <= kSamePoint) {
        points_.pop_back();
        for (std::size_t& index : inputToPoint_) {
            if (index == points_.size()) {
                index = 0;
            }
        }
    }
    BuildTangents();
    BuildLengthTable();
}

std::size_t PathCurve::SegmentCount() const {
    if (points_.size() < 2) {
        return 0;
    }
    return closed_ ? points_.size() : points_.size() - 1;
}

glm::vec3 PathCurve::ControlPoint(std::ptrdiff_t index) const {
    const auto count = static_cast<std::ptrdiff_t>(points_.size());
    if (closed_) {
        return points_[static_cast<std::size_t>(((index % count) + count) % count)];
    }
    // Past either end, mirror the neighbour through the end point, so the curve leaves and arrives
    // heading along its first and last segments.
    if (index < 0) {
        return 2.0f * points_.front() - points_[1];
    }
    if (index >= count) {
        return 2.0f * points_.back() - points_[points_.size() - 2];
    }
    return points_[static_cast<std::size_t>(index)];
}

glm::vec3 PathCurve::SegmentEnd(std::size_t segment) const {
    return points_[(segment + 1) % points_.size()];
}

void PathCurve::BuildTangents() {
    const std::size_t segments = SegmentCount();
    startTangents_.resize(segments);
    endTangents_.resize(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const auto k = static_cast<std::ptrdiff_t>(i);
        const glm::vec3 p0 = ControlPoint(k - 1);
        const glm::vec3 p1 = ControlPoint(k);
        const glm::vec3 p2 = ControlPoint(k + 1);
        const glm::vec3 p3 = ControlPoint(k + 2);
        const float d01 = KnotInterval(p0, p1);
        const float d12 = KnotInterval(p1, p2);
        const float d23 = KnotInterval(p2, p3);
        // Tangents of the non-uniform Catmull-Rom spline, rescaled from knot time to the segment's 0..1.
        const glm::vec3 m1 = (p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12;
        const glm::vec3 m2 = (p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23;
        startTangents_[i] = m1 * d12;
        endTangents_[i] = m2 * d12;
    }
}

void PathCurve::BuildLengthTable() {
    const std::size_t segments = SegmentCount();
    if (segments == 0) {
        lengths_.assign(1, 0.0f);
        return;
    }
    lengths_.resize(segments * kSamples + 1);
    lengths_[0] = 0.0f;
    glm::vec3 previous = points_.front();
    double total = 0.0;
    for (std::size_t j = 1; j < lengths_.size(); ++j) {
        const std::size_t segment = std::min((j - 1) / kSamples, segments - 1);
        const float s = static_cast<float>(j - segment * kSamples) / static_cast<float>(kSamples);
        const glm::vec3 point = SegmentPoint(segment, s);
        total += static_cast<double>(glm::distance(previous, point));
        lengths_[j] = static_cast<float>(total);
        previous = point;
    }
}

glm::vec3 PathCurve::SegmentPoint(std::size_t segment, float s) const {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * points_[segment] + h10 * startTangents_[segment] + h01 * SegmentEnd(segment) +
           h11 * endTangents_[segment];
}

glm::vec3 PathCurve::SegmentVelocity(std::size_t segment, float s) const {
    // Derivatives of the Hermite basis above.
    const float s2 = s * s;
    const float d00 = 6.0f * s2 - 6.0f * s;
    const float d10 = 3.0f * s2 - 4.0f * s + 1.0f;
    const float d01 = -6.0f * s2 + 6.0f * s;
    const float d11 = 3.0f * s2 - 2.0f * s;
    return d00 * points_[segment] + d10 * startTangents_[segment] + d01 * SegmentEnd(segment) +
           d11 * endTangents_[segment];
}

PathCurve::Place PathCurve::Locate(float fraction) const {
    const std::size_t segments = SegmentCount();
    const float length = Length();
    const float f = std::clamp(fraction, 0.0f, 1.0f);
    if (f >= 1.0f || length <= 0.0f) {
        return {f >= 1.0f ? segments - 1 : 0, f >= 1.0f ? 1.0f : 0.0f};
    }
    const float target = f * length;
    // First sample at or past the target; the target lies between it and the one before.
    const auto upper = std::lower_bound(lengths_.begin() + 1, lengths_.end(), target);
    const auto j = static_cast<std::size_t>(std::min(upper, lengths_.end() - 1) - lengths_.begin());
    const float before = lengths_[j - 1];
    const float span = lengths_[j] - before;
    const float within = span > 0.0f ? std::clamp((target - before) / span, 0.0f, 1.0f) : 0.0f;
    const float sample = static_cast<float>(j - 1) + within;
    const std::size_t segment = std::min(static_cast<std::size_t>(sample) / kSamples, segments - 1);
    const float s = (sample - static_cast<float>(segment * kSamples)) / static_cast<float>(kSamples);
    return {segment, std::clamp(s, 0.0f, 1.0f)};
}

glm::vec3 PathCurve::PointAt(float fraction) const {
    if (points_.empty()) {
        return glm::vec3(0.0f);
    }
    if (SegmentCount() == 0 || Length() <= 0.0f) {
        return points_.front();
    }
    if (fraction >= 1.0f) {
        // Exactly the end, not a sum of basis terms that is off by rounding.
        return closed_ ? points_.front() : points_.back();
    }
    const Place place = Locate(fraction);
    return SegmentPoint(place.segment, place.s);
}

glm::vec3 PathCurve::DirectionAt(float fraction) const {
    if (SegmentCount() == 0) {
        return glm::vec3(0.0f);
    }
    const Place place = Locate(fraction);
    const glm::vec3 velocity = SegmentVelocity(place.segment, place.s);
    if (glm::length(velocity) > kSamePoint) {
        return glm::normalize(velocity);
    }
    // The curve pauses here (a closed curve of two points turns back at each one): head along the chord.
    return glm::normalize(SegmentEnd(place.segment) - points_[place.segment]);
}

float PathCurve::FractionOfInput(std::size_t inputIndex) const {
    const float length = Length();
    if (length <= 0.0f) {
        return 0.0f;
    }
    const std::size_t point = inputToPoint_.at(inputIndex);
    return lengths_[point * kSamples] / length;
}

} // namespace platform
