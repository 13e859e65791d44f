/*
 * Samples a smooth curve through the path's points and skins it with a triangle mesh. Build
 * collects centres, tangents and radii span by span, and CarryFrames turns them into Rings, the
 * shape the later steps work on. A closed tube then has its twist spread out, while round caps are
 * added as further rings, so both must happen before AddSurface turns rings into vertices and
 * indices. Flat caps are separate polygons and come after it.
 */
#include "device/models/Tube.h"

#include "device/models/MeshEdits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/rotate_vector.hpp>

namespace device::models {
namespace {

// One circle of the tube: its centre, its frame (normal, binormal, tangent), its radius, and how far
// its surface normals lean along the tangent.
struct Ring {
    glm::vec3 centre;
    glm::vec3 normal;
    glm::vec3 binormal;
    glm::vec3 tangent;
    float radius;
    // How much of the tangent is added to the unit outward direction before normalising: 0 points
    // straight out, and negative values tip the normal back towards the start.
    float lean;
    // Share of the curve's length covered so far, from 0 at the first sample to 1 at the last.
    float v;
};

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
glm::vec3 CurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

// The derivative of CurvePoint in t. It is (p2 - p0) / 2 at t = 0 and (p3 - p1) / 2 at t = 1, so
// two neighbouring spans agree on the tangent at the point they share.
glm::vec3 CurveSlope(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

glm::vec3 AnyPerpendicular(glm::vec3 tangent) {
    // Expects a unit tangent. Within about 8 degrees of the y axis the cross product with y would
    // shrink towards zero, so x takes over there.
    const glm::vec3 helper = std::abs(tangent.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(helper, tangent));
}

// A unit direction from the centre, not a position: angle 0 gives the normal, a quarter turn the
// binormal.
glm::vec3 RingPoint(const Ring& ring, float angle) {
    return std::cos(angle) * ring.normal + std::sin(angle) * ring.binormal;
}

// What twist the carried frame gathered round a loop, undone a little at every ring.
void UndoTwist(std::vector<Ring>& rings) {
    const std::size_t count = rings.size();
    const Ring& last = rings.back();
    // The signed angle about the tangent from the last normal to the first. It is measured before
    // the loop because the loop changes both rings.
    const float twist = std::atan2(glm::dot(glm::cross(last.normal, rings.front().normal), last.tangent),
                                   glm::dot(last.normal, rings.front().normal));
    for (std::size_t k = 0; k < count; ++k) {
        // Ring 0 stays put and the last ring takes the whole twist, landing on the first normal.
        // With 5 rings and a twist of 40 degrees the turns are 0, 10, 20, 30 and 40.
        const float turn = twist * static_cast<float>(k) / static_cast<float>(count - 1);
        rings[k].normal = glm::rotate(rings[k].normal, turn, rings[k].tangent);
        rings[k].binormal = glm::cross(rings[k].tangent, rings[k].normal);
    }
}

// Half-spheres of rings beyond both ends.
void AddRoundCaps(std::vector<Ring>& rings, int segments) {
    const int capRings = std::max(2, segments / 4);
    std::vector<Ring> start;
    std::vector<Ring> end;
    // Counts down so that the pole comes first and the list already runs in the tube's direction.
    for (int k = capRings; k >= 1; --k) {
        const float phi = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(capRings);
        Ring ring = rings.front();
        // Must come before the radius shrinks on the next line, since the offset needs the full
        // one. With radius 1 and phi at 30 degrees the centre moves 0.5 and the radius becomes
        // 0.866.
        ring.centre -= ring.tangent * ring.radius * std::sin(phi);
        ring.radius *= std::cos(phi);
        // A lean of tan(phi) gives a sphere's normal. The limit just under a quarter turn keeps
        // the tangent finite at the pole, at about 99.
        ring.lean = -std::tan(std::min(phi, 1.5607f));
        start.push_back(ring);
    }
    for (int k = 1; k <= capRings; ++k) {
        const float phi = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(capRings);
        Ring ring = rings.back();
        ring.centre += ring.tangent * ring.radius * std::sin(phi);
        ring.radius *= std::cos(phi);
        ring.lean = std::tan(std::min(phi, 1.5607f));
        end.push_back(ring);
    }
    rings.insert(rings.begin(), start.begin(), start.end());
    rings.insert(rings.end(), end.begin(), end.end());
}

// The surface through the rings, one vertex a segment and a seam.
void AddSurface(render::MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    // The seam vertex repeats the first position with u = 1, so the last segment doesn't run its
    // texture backwards to 0.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const glm::vec3 out = RingPoint(ring, glm::two_pi<float>() * u);
            mesh.vertices.push_back({.position = ring.centre + out * ring.radius,
                                     .normal = glm::normalize(out + ring.tangent * ring.lean),
                                     .uv = {u, ring.v}});
        }
    }
    for (std::uint32_t k = 0; k + 1 < rings.size(); ++k) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // Indices count from 0 with no base offset, so the surface has to be the first thing
            // put into the mesh.
            const std::uint32_t a = k * row + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + row;
            const std::uint32_t d = c + 1;
            // Counter-clockwise from outside. With 12 segments the first quad is 0, 1, 13 and 1,
            // 14, 13.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
}

// A flat disc closing each open end.
void AddFlatCaps(render::MeshData& mesh, const std::vector<Ring>& rings, int segments) {
    for (const bool atStart : {true, false}) {
        const Ring& ring = atStart ? rings.front() : rings.back();
        std::vector<glm::vec3> points;
        std::vector<glm::vec2> flat;
        // No seam point here: the polygon has exactly `segments` corners.
        for (int j = 0; j < segments; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
            points.push_back(ring.centre + RingPoint(ring, angle) * ring.radius);
            flat.emplace_back(std::cos(angle), std::sin(angle));
        }
        std::vector<glm::vec2> uvs;
        uvs.reserve(flat.size());
        for (const glm::vec2& f : flat) {
            // Moves the unit circle from -1..1 into 0..1, so the disc fills the texture's
            // inscribed circle whatever the ring's radius.
            uvs.push_back(0.5f + 0.5f * f);
        }
        MeshEdits::AddPolygon(mesh, points, flat, atStart ? -ring.tangent : ring.tangent, uvs);
    }
}

// Frames carried along the sampled curve without twisting, each with its radius and how fast that
// changes (which leans the surface).
std::vector<Ring> CarryFrames(const std::vector<glm::vec3>& centres, std::vector<glm::vec3> tangents,
                              const std::vector<float>& radiusOf) {
    const std::size_t count = centres.size();
    // Distance along the samples, so v follows length rather than sample number and unevenly
    // spaced points don't stretch it.
    std::vector<float> along{0.0f};
    for (std::size_t k = 1; k < count; ++k) {
        along.push_back(along.back() + glm::distance(centres[k - 1], centres[k]));
    }
    const float length = std::max(along.back(), 1e-6f);
    for (std::size_t k = 0; k < count; ++k) {
        // Coinciding points can give a zero slope, which can't be normalised; the previous
        // tangent, already of unit length, stands in.
        if (glm::length(tangents[k]) < 1e-9f) {
            tangents[k] = k > 0 ? tangents[k - 1] : glm::vec3(0.0f, 0.0f, 1.0f);
        }
        tangents[k] = glm::normalize(tangents[k]);
    }
    std::vector<Ring> rings;
    glm::vec3 normal = AnyPerpendicular(tangents[0]);
    for (std::size_t k = 0; k < count; ++k) {
        const glm::vec3 t = tangents[k];
        // Removing only the part along the new tangent turns the frame no more than the curve
        // bends. If nothing is left, a fresh perpendicular is picked.
        normal = normal - glm::dot(normal, t) * t;
        normal = glm::length(normal) > 1e-6f ? glm::normalize(normal) : AnyPerpendicular(t);
        // How fast the radius changes along the curve leans the surface.
        const std::size_t before = k > 0 ? k - 1 : k;
        const std::size_t after = k + 1 < count ? k + 1 : k;
        const float run = along[after] - along[before];
        // A radius growing from 0.1 to 0.2 over a run of 0.4 gives a slope of 0.25 and a lean of
        // -0.25. Coinciding samples have no run and count as level.
        const float slope = run > 0.0f ? (radiusOf[after] - radiusOf[before]) / run : 0.0f;
        rings.push_back({.centre = centres[k],
                         .normal = normal,
                         .binormal = glm::cross(t, normal),
                         .tangent = t,
                         .radius = std::max(radiusOf[k], 0.0f),
                         .lean = -slope,
                         .v = along[k] / length});
    }
    return rings;
}

} // namespace

render::MeshData Tube::Build() const {
    render::MeshData mesh;
    const std::size_t n = path.size();
    if (n < 2) {
        return mesh;
    }
    const auto point = [&](long i) -> glm::vec3 {
        const long count = static_cast<long>(n);
        if (closed) {
            // The remainder of a negative number is negative, hence the second one: with 4 points,
            // -1 becomes 3.
            return path[static_cast<std::size_t>(((i % count) + count) % count)];
        }
        // Past the ends the curve runs on straight.
        if (i < 0) {
            return 2.0f * path[0] - path[1];
        }
        if (i >= count) {
            return 2.0f * path[n - 1] - path[n - 2];
        }
        return path[static_cast<std::size_t>(i)];
    };
    // A list shorter than the path starts over from its first radius.
    const auto radiusAt = [&](std::size_t i) { return radii.empty() ? radius : radii[i % radii.size()]; };

    // The curve sampled, with its tangents and radii.
    const std::size_t spans = closed ? n : n - 1;
    std::vector<glm::vec3> centres;
    std::vector<glm::vec3> tangents;
    std::vector<float> radiusOf;
    for (std::size_t s = 0; s < spans; ++s) {
        const auto i = static_cast<long>(s);
        // t stops short of 1 because the next span starts on that point. An open path of 4 points
        // with 8 steps gives 3 * 8 + 1 = 25 rings, a closed one 33.
        for (int k = 0; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            centres.push_back(CurvePoint(point(i - 1), point(i), point(i + 1), point(i + 2), t));
            tangents.push_back(CurveSlope(point(i - 1), point(i), point(i + 1), point(i + 2), t));
            radiusOf.push_back(radiusAt(s) + (radiusAt((s + 1) % n) - radiusAt(s)) * t);
        }
    }
    if (closed) {
        // The first sample again, so the surface meets itself with v = 1 on one side and 0 on the
        // other.
        centres.push_back(centres.front());
        tangents.push_back(tangents.front());
        radiusOf.push_back(radiusOf.front());
    } else {
        const auto last = static_cast<long>(n - 1);
        centres.push_back(path[n - 1]);
        tangents.push_back(CurveSlope(point(last - 2), point(last - 1), point(last), point(last + 1), 1.0f));
        radiusOf.push_back(radiusAt(n - 1));
    }
    std::vector<Ring> rings = CarryFrames(centres, tangents, radiusOf);
    if (closed) {
        UndoTwist(rings);
    } else if (caps == Caps::Round) {
        AddRoundCaps(rings, segments);
    }
    AddSurface(mesh, rings, segments);
    if (!closed && caps == Caps::Flat) {
        AddFlatCaps(mesh, rings, segments);
    }
    return mesh;
}

} // namespace device::models
