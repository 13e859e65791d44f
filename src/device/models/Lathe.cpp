#include "device/models/Lathe.h"

#include "device/models/MeshEdits.h"
#include "device/models/SurfaceOfRevolution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace device::models {
namespace {

// Profile turns sharper than this between two spans keep a crease.
const float kCreaseCosine = std::cos(glm::radians(50.0f));

// A flat disc (or the arc's slice of one) closing the end at height y, facing up or down.
void AddCap(render::MeshData& mesh, float radius, float y, bool up, int segments, glm::vec2 arc) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({.position = {0.0f, y, 0.0f}, .normal = normal, .uv = {0.5f, 0.5f}});
    for (int j = 0; j <= segments; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(segments);
        const glm::vec3 out = SurfaceOfRevolution::Direction(arc.x + (arc.y - arc.x) * t);
        mesh.vertices.push_back({.position = out * radius + glm::vec3(0.0f, y, 0.0f),
                                 .normal = normal,
                                 .uv = {0.5f + 0.5f * out.x, 0.5f + 0.5f * out.z}});
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
        const std::uint32_t p = centre + 1 + j;
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, p, p + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, p + 1, p});
        }
    }
}

// The flat face where the arc is cut at `heading`: the profile and the axis between its ends.
void AddCutSide(render::MeshData& mesh, const std::vector<glm::vec2>& profile, float heading, bool start) {
    const glm::vec3 out = SurfaceOfRevolution::Direction(heading);
    // Turning on past the arc's end leaves the solid, so the face looks that way (and back at the start).
    const glm::vec3 onward = SurfaceOfRevolution::Direction(heading + 90.0f);
    std::vector<glm::vec2> flat = profile;
    flat.emplace_back(0.0f, profile.back().y);
    flat.emplace_back(0.0f, profile.front().y);
    std::vector<glm::vec3> points;
    std::vector<glm::vec2> uvs;
    for (const glm::vec2& p : flat) {
        points.push_back(out * p.x + glm::vec3(0.0f, p.y, 0.0f));
        uvs.push_back(p);
    }
    MeshEdits::AddPolygon(mesh, points, flat, start ? -onward : onward, uvs);
}

glm::vec2 SpanNormal(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    return length > 0.0f ? glm::vec2(along.y, -along.x) / length : glm::vec2(1.0f, 0.0f);
}

// The normal a span has at one of its ends: shared with the neighbouring span unless the turn is sharp.
glm::vec2 EndNormal(glm::vec2 own, const glm::vec2* neighbour) {
    if (neighbour == nullptr || glm::dot(own, *neighbour) < kCreaseCosine) {
        return own;
    }
    return glm::normalize(own + *neighbour);
}

} // namespace

render::MeshData Lathe::Build() const {
    std::vector<glm::vec2> points;
    for (const glm::vec2& p : profile) {
        points.emplace_back(std::max(p.x, 0.0f), p.y);
    }
    render::MeshData mesh;
    if (points.size() < 2) {
        return mesh;
    }
    std::vector<glm::vec2> normals;
    std::vector<float> along{0.0f};
    for (std::size_t s = 0; s + 1 < points.size(); ++s) {
        normals.push_back(SpanNormal(points[s], points[s + 1]));
        along.push_back(along.back() + glm::distance(points[s], points[s + 1]));
    }
    const float length = std::max(along.back(), 1e-6f);
    // One band a span, so a crease can have two normals at one height.
    for (std::size_t s = 0; s < normals.size(); ++s) {
        const glm::vec2 start = EndNormal(normals[s], s > 0 ? &normals[s - 1] : nullptr);
        const glm::vec2 end = EndNormal(normals[s], s + 1 < normals.size() ? &normals[s + 1] : nullptr);
        SurfaceOfRevolution::Add(
            mesh,
            {{.radius = points[s].x, .y = points[s].y, .normal = start, .v = along[s] / length},
             {.radius = points[s + 1].x, .y = points[s + 1].y, .normal = end, .v = along[s + 1] / length}},
            segments, arc.x, arc.y);
    }
    if (points.front().x > 0.0f) {
        AddCap(mesh, points.front().x, points.front().y, false, segments, arc);
    }
    if (points.back().x > 0.0f) {
        AddCap(mesh, points.back().x, points.back().y, true, segments, arc);
    }
    if (arc.y - arc.x < 360.0f) {
        AddCutSide(mesh, points, arc.x, true);
        AddCutSide(mesh, points, arc.y, false);
    }
    return mesh;
}

} // namespace device::models
