/*
 * Builds indexed triangle meshes from a few generators that append to a MeshData. Round shapes
 * describe a profile of radius, height and normal, partly through AddArc, and Lathe sweeps it
 * about the y axis; Cap and Face add flat parts. Each generator notes the next free vertex index
 * before it pushes vertices and offsets its triangles by it, so parts can be combined in one mesh.
 * Triangles wind counter-clockwise seen from outside. Placeholder reshapes the sphere and adds
 * blend-shape offsets.
 */
#include "device/render/ProceduralMeshes.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace device::render {
namespace {

// Quads around a full turn. Each ring holds one vertex more, 25, because the seam is stored twice.
constexpr int kSegments = 24;
constexpr int kRings = 12;

// A point of a profile turned about y: its radius, height, outward normal in (radius, y) and v.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// The index the next pushed vertex will get; read it before pushing, or the triangles built on it
// will be off.
std::uint32_t NextIndex(const MeshData& mesh) {
    return static_cast<std::uint32_t>(mesh.vertices.size());
}

// The surface of revolution of `profile` (listed bottom to top); angle 0 faces +z.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    const std::uint32_t first = NextIndex(mesh);
    for (const ProfilePoint& point : profile) {
        // Runs to kSegments inclusive: the last vertex repeats the first one's position but has u
        // = 1 instead of 0, so the texture does not run backwards across the last quad.
        for (int j = 0; j <= kSegments; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
            const float s = std::sin(angle);
            const float c = std::cos(angle);
            const glm::vec3 normal =
                glm::normalize(glm::vec3(point.normal.x * s, point.normal.y, point.normal.x * c));
            mesh.vertices.push_back({.position = {point.radius * s, point.y, point.radius * c},
                                     .normal = normal,
                                     .uv = {static_cast<float>(j) / kSegments, point.v}});
        }
    }
    const std::uint32_t row = kSegments + 1;
    // Written as i + 1 < size so that an empty profile does not wrap the unsigned subtraction;
    // fewer than two points give no triangles.
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
        for (std::uint32_t j = 0; j < kSegments; ++j) {
            const std::uint32_t a = first + i * row + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + row;
            const std::uint32_t d = c + 1;
            // b is one step further round and c one ring up. With first = 0, i = 1 and j = 0 the
            // corners are 25, 26, 50 and 51. Where a ring shrinks to a point, one triangle of each
            // quad has practically no area, which is harmless. The order relies on the profile
            // running from bottom to top.
            mesh.indices.insert(mesh.indices.end(), {a, b, c, b, d, c});
        }
    }
}

// A flat disc at height y facing up (+y) or down.
void Cap(MeshData& mesh, float radius, float y, bool up) {
    const std::uint32_t centre = NextIndex(mesh);
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    mesh.vertices.push_back({.position = {0.0f, y, 0.0f}, .normal = normal, .uv = {0.5f, 0.5f}});
    // The rim has its own vertices, not shared with the side, so the cap keeps a flat normal and a
    // hard edge. Its last vertex repeats the first, which keeps p + 1 valid for the final
    // triangle.
    for (int j = 0; j <= kSegments; ++j) {
        const float angle = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        mesh.vertices.push_back({.position = {radius * s, y, radius * c},
                                 .normal = normal,
                                 .uv = {0.5f + 0.5f * s, 0.5f + 0.5f * c}});
    }
    for (std::uint32_t j = 0; j < kSegments; ++j) {
        const std::uint32_t p = centre + 1 + j;
        // Going round by angle runs from +z towards +x, counter-clockwise seen from above, so the
        // downward cap swaps the last two indices.
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, p, p + 1});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, p + 1, p});
        }
    }
}

// A unit square centred at `normal` / 2, spanned by `u` and `v` (u x v = normal).
void Face(MeshData& mesh, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    const std::uint32_t first = NextIndex(mesh);
    const glm::vec3 centre = normal * 0.5f;
    const std::array<glm::vec2, 4> corners{{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}};
    for (const glm::vec2& corner : corners) {
        mesh.vertices.push_back({.position = centre + (corner.x - 0.5f) * u + (corner.y - 0.5f) * v,
                                 .normal = normal,
                                 .uv = corner});
    }
    // The corners run counter-clockwise seen from the normal's side, which holds only while u x v
    // equals the normal.
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// A quarter of a circle's profile from angle `from` to `to` (radians above the equator) around a
// centre at height `centreY`.
void AddArc(std::vector<ProfilePoint>& profile, float centreY, float from, float to, int steps, float vFrom,
            float vTo) {
    // Both ends are included, so `steps` must be above zero and yields steps + 1 points. On a
    // circle the normal is simply the unscaled direction.
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const float angle = from + (to - from) * t;
        profile.push_back({.radius = 0.5f * std::cos(angle),
                           .y = centreY + 0.5f * std::sin(angle),
                           .normal = {std::cos(angle), std::sin(angle)},
                           .v = vFrom + (vTo - vFrom) * t});
    }
}

MeshData Box() {
    MeshData mesh;
    Face(mesh, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    Face(mesh, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    Face(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    Face(mesh, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    Face(mesh, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    Face(mesh, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    return mesh;
}

// Takes the box's top face and lowers it from y = 0.5 to 0. Face's v grows towards -z, so the uv
// is rewritten to follow x and z: the corner at (-0.5, 0, 0.5) changes from (0, 0) to (0, 1).
MeshData Plane() {
    MeshData mesh;
    Face(mesh, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position.y = 0.0f;
        vertex.uv = {vertex.position.x + 0.5f, vertex.position.z + 0.5f};
    }
    return mesh;
}

MeshData Sphere() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), kRings, 0.0f, 1.0f);
    Lathe(mesh, profile);
    return mesh;
}

// The straight side has no code of its own: the lower arc ends at y = -0.5 and the upper one
// starts at 0.5, both with radius 0.5, and Lathe joins them with one tall band covering v from
// 0.25 to 0.75.
MeshData Capsule() {
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    AddArc(profile, -0.5f, -glm::half_pi<float>(), 0.0f, kRings / 2, 0.0f, 0.25f);
    AddArc(profile, 0.5f, 0.0f, glm::half_pi<float>(), kRings / 2, 0.75f, 1.0f);
    Lathe(mesh, profile);
    return mesh;
}

MeshData Cylinder() {
    MeshData mesh;
    Lathe(mesh, {{.radius = 0.5f, .y = -1.0f, .normal = {1.0f, 0.0f}, .v = 0.0f},
                 {.radius = 0.5f, .y = 1.0f, .normal = {1.0f, 0.0f}, .v = 1.0f}});
    Cap(mesh, 0.5f, 1.0f, true);
    Cap(mesh, 0.5f, -1.0f, false);
    return mesh;
}

MeshData Cone() {
    MeshData mesh;
    // The side leans in by 0.5 over a height of 1, so its normal leans up by the same ratio.
    const glm::vec2 normal = glm::normalize(glm::vec2(1.0f, 0.5f));
    Lathe(mesh, {{.radius = 0.5f, .y = -0.5f, .normal = normal, .v = 0.0f},
                 {.radius = 0.0f, .y = 0.5f, .normal = normal, .v = 1.0f}});
    Cap(mesh, 0.5f, -0.5f, false);
    return mesh;
}

} // namespace

// The match is exact and case-sensitive, and each call builds a fresh mesh.
std::optional<MeshData> ProceduralMeshes::Build(std::string_view name) {
    if (name == "box") {
        return Box();
    }
    if (name == "sphere") {
        return Sphere();
    }
    if (name == "capsule") {
        return Capsule();
    }
    if (name == "cylinder") {
        return Cylinder();
    }
    if (name == "cone") {
        return Cone();
    }
    if (name == "plane") {
        return Plane();
    }
    return std::nullopt;
}

MeshData ProceduralMeshes::Placeholder() {
    MeshData mesh = Sphere();
    const glm::vec3 size{0.26f, 0.3f, 0.22f};
    for (MeshVertex& vertex : mesh.vertices) {
        // An ellipsoid's normal is the sphere's divided by the stretch.
        vertex.normal = glm::normalize(vertex.normal / size);
        vertex.position *= size;
    }
    // Each target gets one offset per vertex in vertex order, so entry i belongs to vertex i. They
    // are taken after the stretch: at the widest point, x = 0.13, the first target's offset is
    // 0.052.
    mesh.targets.resize(4);
    for (const MeshVertex& vertex : mesh.vertices) {
        const glm::vec3 p = vertex.position;
        mesh.targets[0].push_back({p.x * 0.4f, 0.0f, 0.0f});
        mesh.targets[1].push_back({-p.x * 0.15f, p.y * 0.35f, -p.z * 0.15f});
        mesh.targets[2].push_back({p.x * 0.1f, -p.y * 0.35f, p.z * 0.1f});
        // The clamp leaves the back half still; only vertices with positive z move forward.
        mesh.targets[3].push_back({0.0f, 0.0f, std::max(p.z, 0.0f) * 0.8f});
    }
    mesh.placeholder = true;
    return mesh;
}

} // namespace device::render
