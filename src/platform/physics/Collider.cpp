/*
 * Tests colliders against each other and against rays, using exact geometry on world-space
 * spheres, boxes and capsules. Each query asks the collider for its WorldShape, a variant built
 * from the current transform, and std::visit picks the function for the shape or pair of shapes.
 * Overlap tests reduce to a squared distance compared with a squared radius, except box against
 * box, which looks for a separating axis. Ray tests return the distance to the first entry, and
 * Raycast turns that into a hit. Colliders join the scene's Physics while enabled and leave it
 * when disabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace platform {
namespace {

// Below this, a squared length counts as zero: parallel edges, a capsule with no segment.
constexpr float kTiny = 1e-12f;

// Joins several lambdas into one callable whose overloads std::visit chooses from; the deduction
// guide below lets the type be named without its arguments.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

float LengthSquared(glm::vec3 v) {
    return glm::dot(v, v);
}

glm::vec3 ClosestOnSegment(glm::vec3 point, glm::vec3 start, glm::vec3 end) {
    const glm::vec3 d = end - start;
    const float lengthSquared = LengthSquared(d);
    // A segment with no length has no direction to project on, and dividing by its squared length
    // would fail.
    if (lengthSquared <= kTiny) {
        return start;
    }
    // The projection is a share of the segment; the clamp moves a point beyond either end back to
    // that end.
    const float t = std::clamp(glm::dot(point - start, d) / lengthSquared, 0.0f, 1.0f);
    return start + d * t;
}

// The squared distance between two segments, from their closest points.
float SegmentSegmentDistanceSquared(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = LengthSquared(d1);
    const float e = LengthSquared(d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // The cases with a segment of no length come first, because each division below needs `a` or
    // `e` to be above zero.
    if (a <= kTiny && e <= kTiny) {
        return LengthSquared(r);
    }
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            // This equals a * e times the squared sine of the angle between the segments, so the
            // threshold below is scaled by a * e to judge the angle and not the lengths.
            const float denominator = a * e - b * b;
            // Parallel segments: any point of the first will do as a start, the clamps below fix it up.
            s = denominator > 1e-7f * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            // The place on the second line nearest to the chosen `s`. If it falls outside the
            // segment, `t` moves to that end and `s` is solved again for it. For (0,0,0)-(4,0,0)
            // and (6,1,0)-(6,3,0), `s` is clamped from 1.5 to 1 and `t` comes out at -0.5; it
            // becomes 0, `s` stays 1, and the squared distance is 4 + 1 = 5.
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return LengthSquared((p1 + d1 * s) - (p2 + d2 * t));
}

// A world point in the box's own frame, centred on the box.
glm::vec3 ToBoxSpace(const Collider::Box& box, glm::vec3 point) {
    // The box axes are unit length and at right angles, so the transpose is the inverse rotation.
    return glm::transpose(box.axes) * (point - box.center);
}

float PointBoxDistanceSquared(glm::vec3 local, glm::vec3 halfSize) {
    // Only the part beyond a face counts, so a point inside gives 0. With half sizes of 1, the
    // point (3, 0, -2) is outside by (2, 0, 1), a squared distance of 5.
    const glm::vec3 outside = glm::max(glm::abs(local) - halfSize, glm::vec3(0.0f));
    return LengthSquared(outside);
}

// The squared distance from a segment to a box. Along the segment it is a convex function made of
// quadratic pieces, which change where the segment crosses one of the box's face planes; each piece's
// minimum is found exactly and the smallest wins.
float SegmentBoxDistanceSquared(glm::vec3 start, glm::vec3 end, const Collider::Box& box) {
    const glm::vec3 p = ToBoxSpace(box, start);
    const glm::vec3 d = ToBoxSpace(box, end) - p;
    const glm::vec3 h = box.halfSize;
    // The ends and up to six plane crossings; unused places stay at 1 and make empty pieces.
    std::array<float, 8> cuts{0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::size_t count = 2;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to a pair of faces crosses neither plane, and skipping it avoids
        // dividing by zero.
        if (d[i] == 0.0f) {
            continue;
        }
        for (const float plane : {-h[i], h[i]}) {
            const float t = (plane - p[i]) / d[i];
            if (t > 0.0f && t < 1.0f) {
                cuts[count++] = t;
            }
        }
    }
    // Sorting the whole array is fine because the unused ones gather at the end, next to the real
    // end.
    std::sort(cuts.begin(), cuts.end());
    auto distanceAt = [&](float t) { return PointBoxDistanceSquared(p + d * t, h); };
    float best = distanceAt(0.0f);
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const float t0 = cuts[k];
        const float t1 = cuts[k + 1];
        // No face plane is crossed within a piece, so its midpoint tells which side of each face
        // the whole piece lies on.
        const glm::vec3 mid = p + d * (0.5f * (t0 + t1));
        // On this piece each axis is either inside its slab (adds nothing) or beyond one fixed face.
        float numerator = 0.0f;
        float denominator = 0.0f;
        for (int i = 0; i < 3; ++i) {
            if (std::abs(mid[i]) > h[i]) {
                const float face = mid[i] > 0.0f ? h[i] : -h[i];
                // These sums solve for the zero of the slope. With half sizes of 1, take (-2,3,0)
                // to (2,1,0): the last piece, 0.75 to 1, lies beyond the +x and +y faces and gives
                // 16 / 20 = 0.8. That is the point (1.2, 1.4, 0), at a squared distance of 0.04 +
                // 0.16 = 0.2.
                numerator -= d[i] * (p[i] - face);
                denominator += d[i] * d[i];
            }
        }
        // A zero denominator means the distance does not change along this piece, so any point of
        // it will do.
        const float t = denominator > 0.0f ? std::clamp(numerator / denominator, t0, t1) : t0;
        best = std::min({best, distanceAt(t), distanceAt(t1)});
    }
    return best;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face normals and the 9 edge cross products.
bool BoxesOverlap(const Collider::Box& a, const Collider::Box& b) {
    const glm::vec3 between = b.center - a.center;
    // `ra` and `rb` are half the widths of the boxes' shadows on the axis. The axis need not be
    // unit length, since both sides of the comparison grow with it. The comparison is strict, so
    // boxes that just touch are not separated.
    auto separatedAlong = [&](glm::vec3 axis) {
        float ra = 0.0f;
        float rb = 0.0f;
        for (int k = 0; k < 3; ++k) {
            ra += a.halfSize[k] * std::abs(glm::dot(a.axes[k], axis));
            rb += b.halfSize[k] * std::abs(glm::dot(b.axes[k], axis));
        }
        return std::abs(glm::dot(between, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i) {
        if (separatedAlong(a.axes[i]) || separatedAlong(b.axes[i])) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(a.axes[i], b.axes[j]);
            // Parallel edges give no new axis; the face normals have covered that direction.
            if (LengthSquared(axis) > 1e-6f && separatedAlong(axis)) {
                return false;
            }
        }
    }
    return true;
}

bool Overlap(const Collider::Sphere& a, const Collider::Sphere& b) {
    const float reach = a.radius + b.radius;
    // Comparing squares avoids a root, and shapes that exactly touch count as overlapping, here
    // and in the tests below.
    return LengthSquared(a.center - b.center) <= reach * reach;
}
bool Overlap(const Collider::Sphere& s, const Collider::Box& b) {
    return PointBoxDistanceSquared(ToBoxSpace(b, s.center), b.halfSize) <= s.radius * s.radius;
}
bool Overlap(const Collider::Sphere& s, const Collider::Capsule& c) {
    const float reach = s.radius + c.radius;
    // A capsule is every point within its radius of the segment, so the test becomes ball against
    // ball at the nearest segment point.
    return LengthSquared(s.center - ClosestOnSegment(s.center, c.start, c.end)) <= reach * reach;
}
bool Overlap(const Collider::Box& a, const Collider::Box& b) {
    return BoxesOverlap(a, b);
}
bool Overlap(const Collider::Box& b, const Collider::Capsule& c) {
    return SegmentBoxDistanceSquared(c.start, c.end, b) <= c.radius * c.radius;
}
bool Overlap(const Collider::Capsule& a, const Collider::Capsule& b) {
    const float reach = a.radius + b.radius;
    return SegmentSegmentDistanceSquared(a.start, a.end, b.start, b.end) <= reach * reach;
}

// How far along a ray (unit direction) it enters a ball; none when the ray starts inside or never meets it.
std::optional<float> EntryDistance(const Ray& ray, glm::vec3 center, float radius) {
    const glm::vec3 m = ray.origin - center;
    const float b = glm::dot(m, ray.direction);
    const float c = LengthSquared(m) - radius * radius;
    // A negative `c` means the start is inside; a positive `b` means the ray heads away from the
    // centre, so from outside it cannot hit.
    if (c < 0.0f || b > 0.0f) {
        return std::nullopt;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return std::nullopt;
    }
    // The smaller root is the entry. From (0,0,-5) along +z towards a ball of radius 2 at the
    // origin, `b` is -5 and `c` is 21, which gives 5 - 2 = 3. The formula holds only for a unit
    // direction.
    return -b - std::sqrt(discriminant);
}

std::optional<float> EntryDistance(const Ray& ray, const Collider::Sphere& s) {
    return EntryDistance(ray, s.center, s.radius);
}

std::optional<float> EntryDistance(const Ray& ray, const Collider::Box& box) {
    const glm::vec3 o = ToBoxSpace(box, ray.origin);
    const glm::vec3 d = glm::transpose(box.axes) * ray.direction;
    const glm::vec3 h = box.halfSize;
    // A start inside the box or on its surface has no entry.
    if (PointBoxDistanceSquared(o, h) == 0.0f) {
        return std::nullopt;
    }
    // The ray is inside the box where its spans between the three pairs of faces overlap. Starting
    // at 0 rejects a box behind the ray, whose `leave` is negative. With half sizes of 1, a ray
    // from (-4,0,0) along +x has the x span 3 to 5 and enters at 3.
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces stays between them or outside them all along, and dividing
        // by zero could give a value that is not a number.
        if (d[i] == 0.0f) {
            if (std::abs(o[i]) > h[i]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-h[i] - o[i]) / d[i];
        float far = (h[i] - o[i]) / d[i];
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    return enter;
}

// The capsule is the union of its two end spheres and the cylinder between them; from outside, the ray
// enters the union where it enters the first of them.
std::optional<float> EntryDistance(const Ray& ray, const Collider::Capsule& c) {
    const glm::vec3 nearest = ClosestOnSegment(ray.origin, c.start, c.end);
    if (LengthSquared(ray.origin - nearest) < c.radius * c.radius) {
        return std::nullopt;
    }
    std::optional<float> best;
    auto consider = [&best](std::optional<float> t) {
        if (t && (!best || *t < *best)) {
            best = t;
        }
    };
    consider(EntryDistance(ray, c.start, c.radius));
    consider(EntryDistance(ray, c.end, c.radius));
    const glm::vec3 segment = c.end - c.start;
    const float length = std::sqrt(LengthSquared(segment));
    // Without a segment the capsule is a ball, which the two calls above have covered.
    if (length * length > kTiny) {
        const glm::vec3 axis = segment / length;
        const glm::vec3 w = ray.origin - c.start;
        // Removing the parts along the axis leaves a flat problem: a ray against a circle of the
        // capsule's radius.
        const glm::vec3 dAcross = ray.direction - axis * glm::dot(ray.direction, axis);
        const glm::vec3 wAcross = w - axis * glm::dot(w, axis);
        const float a = LengthSquared(dAcross);
        const float b = glm::dot(dAcross, wAcross);
        const float k = LengthSquared(wAcross) - c.radius * c.radius;
        const float discriminant = b * b - a * k;
        // When `a` is near zero the ray runs along the axis and can enter only through an end
        // ball.
        if (a > kTiny && discriminant >= 0.0f) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = glm::dot(w + ray.direction * t, axis);
            // The quadratic describes an endless cylinder, so a hit beyond either end of the
            // segment is dropped. A ray that starts within that cylinder but past an end has a
            // negative first root and is left to the end balls.
            if (t >= 0.0f && along >= 0.0f && along <= length) {
                consider(t);
            }
        }
    }
    return best;
}

} // namespace

bool Collider::Bounds::Intersects(const Bounds& other) const {
    // Two boxes meet only if their ranges meet on all three axes; equal edges count as meeting.
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
}

Collider::Bounds Collider::ShapeBounds(const Shape& shape) {
    return std::visit(Overloaded{
                          [](const Sphere& s) {
                              return Bounds{s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
                          },
                          [](const Box& b) {
                              glm::vec3 extent(0.0f);
                              for (int k = 0; k < 3; ++k) {
                                  // Each turned axis adds its reach in every world direction. A
                                  // box with half sizes of 1 turned 45 degrees about z reaches
                                  // about 0.707 + 0.707 = 1.414 along x and y.
                                  extent += glm::abs(b.axes[k]) * b.halfSize[k];
                              }
                              return Bounds{b.center - extent, b.center + extent};
                          },
                          [](const Capsule& c) {
                              const glm::vec3 r(c.radius);
                              return Bounds{glm::min(c.start, c.end) - r, glm::max(c.start, c.end) + r};
                          },
                      },
                      shape);
}

bool Collider::ShapesOverlap(const Shape& a, const Shape& b) {
    // Mixed pairs swap their arguments to share one Overlap function. Every pair must be listed: a
    // shape type added to the variant without its pairs here does not compile.
    return std::visit(Overloaded{
                          [](const Sphere& x, const Sphere& y) { return Overlap(x, y); },
                          [](const Sphere& x, const Box& y) { return Overlap(x, y); },
                          [](const Sphere& x, const Capsule& y) { return Overlap(x, y); },
                          [](const Box& x, const Sphere& y) { return Overlap(y, x); },
                          [](const Box& x, const Box& y) { return Overlap(x, y); },
                          [](const Box& x, const Capsule& y) { return Overlap(x, y); },
                          [](const Capsule& x, const Sphere& y) { return Overlap(y, x); },
                          [](const Capsule& x, const Box& y) { return Overlap(y, x); },
                          [](const Capsule& x, const Capsule& y) { return Overlap(x, y); },
                      },
                      a, b);
}

std::optional<float> Collider::RayEntry(const Shape& shape, const Ray& ray) {
    // Needs a ray with a unit direction, which Raycast prepares; otherwise the result is not a
    // distance.
    return std::visit([&ray](const auto& s) { return EntryDistance(ray, s); }, shape);
}

Collider::Bounds Collider::WorldBounds() const {
    return ShapeBounds(WorldShape());
}

bool Collider::Overlaps(const Collider& other) const {
    return ShapesOverlap(WorldShape(), other.WorldShape());
}

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
    const float length = std::sqrt(LengthSquared(ray.direction));
    // Written as a negation so that a length that is not a number is refused along with zero.
    if (!(length > 0.0f)) {
        return false;
    }
    // Normalising makes `maxDistance` a world distance whatever the direction's length: direction
    // (0,0,4) with a limit of 10 reaches 10 units, not 40.
    const Ray unit{ray.origin, ray.direction / length};
    const std::optional<float> distance = RayEntry(WorldShape(), unit);
    if (!distance || *distance > maxDistance) {
        return false;
    }
    // `hit` is written only on success, so after a miss it keeps what the caller had in it.
    hit.collider = this;
    hit.distance = *distance;
    hit.point = unit.GetPoint(*distance);
    return true;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Looked up on each call and not stored, so a change of parent needs no update here.
    return GetGameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    // Pairs with the Remove in OnDisable, which must reach the same scene's Physics.
    Physics::Of(GetGameObject().GetScene()).Add(*this);
}

void Collider::OnDisable() {
    Physics::Of(GetGameObject().GetScene()).Remove(*this);
}

} // namespace platform
