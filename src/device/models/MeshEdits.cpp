/*
 * Edits indexed triangle meshes, mostly in place, for code that generates and assembles shapes.
 * Three indices in a row make a triangle, and their order decides which way it faces, so an edit
 * that reflects the mesh must also swap two indices of each triangle. Transform, MirroredInX and
 * AddPolygon share one helper for that. MakeFlat and MakeSmooth both start from FaceNormal: the
 * first gives up shared vertices, the second keeps the vertices and matches them by rounded
 * position.
 */
#include "device/models/MeshEdits.h"

#include "device/models/PolygonTriangulator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <tuple>
#include <utility>

namespace device::models {
namespace {

using render::MeshData;
using render::MeshVertex;

// Swapping the last two corners turns a triangle round: (0, 1, 2) becomes (0, 2, 1). `firstIndex`
// must be the first corner of a triangle; those before it stay as they are.
void FlipTriangles(MeshData& mesh, std::size_t firstIndex) {
    for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// Positions within a hundredth of a millimetre are one point.
std::tuple<long, long, long> PositionKey(glm::vec3 p) {
    constexpr float kGrid = 1e5f;
    // Rounding to whole grid steps gives keys that compare exactly: 0.123456 and 0.123458 both
    // become 12346.
    return {std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
}

} // namespace

void MeshEdits::Append(MeshData& into, const MeshData& part) {
    // Taken before the insert, as this is where the part's vertex 0 lands. With 8 vertices in
    // `into`, the part's triangle (0, 1, 2) becomes (8, 9, 10).
    const auto offset = static_cast<std::uint32_t>(into.vertices.size());
    into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
    for (const std::uint32_t index : part.indices) {
        into.indices.push_back(index + offset);
    }
}

void MeshEdits::Transform(MeshData& mesh, const glm::mat4& placement) {
    const glm::mat3 linear(placement);
    // An uneven scale would tilt normals off their surface if they were moved like positions.
    // Scaled by (2, 1, 1), the normal (0.7, 0.7, 0) has to become (0.35, 0.7, 0) before it is
    // brought back to unit length.
    const glm::mat3 normals = glm::transpose(glm::inverse(linear));
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.position = glm::vec3(placement * glm::vec4(vertex.position, 1.0f));
        const glm::vec3 normal = normals * vertex.normal;
        const float length = glm::length(normal);
        vertex.normal = length > 0.0f ? normal / length : vertex.normal;
    }
    if (glm::determinant(linear) < 0.0f) {
        FlipTriangles(mesh, 0);
    }
}

MeshData MeshEdits::MirroredInX(const MeshData& mesh) {
    MeshData mirrored = mesh;
    // The targets belong to the unmirrored vertices, so the copy goes without them.
    mirrored.targets.clear();
    for (MeshVertex& vertex : mirrored.vertices) {
        vertex.position.x = -vertex.position.x;
        vertex.normal.x = -vertex.normal.x;
    }
    FlipTriangles(mirrored, 0);
    return mirrored;
}

void MeshEdits::Paint(MeshData& mesh, glm::vec4 colour) {
    for (MeshVertex& vertex : mesh.vertices) {
        vertex.colour = colour;
    }
}

glm::vec3 MeshEdits::FaceNormal(const MeshData& mesh, std::size_t firstIndex) {
    const glm::vec3 a = mesh.vertices[mesh.indices[firstIndex]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[firstIndex + 1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[firstIndex + 2]].position;
    // Corners on one line give a zero vector, so callers test the length before they divide by it.
    return glm::cross(b - a, c - a);
}

void MeshEdits::MakeFlat(MeshData& mesh) {
    std::vector<MeshVertex> vertices;
    vertices.reserve(mesh.indices.size());
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 face = FaceNormal(mesh, i);
        const float length = glm::length(face);
        for (std::size_t k = 0; k < 3; ++k) {
            MeshVertex vertex = mesh.vertices[mesh.indices[i + k]];
            vertex.normal = length > 0.0f ? face / length : vertex.normal;
            vertices.push_back(vertex);
        }
    }
    // The loop above still reads the old vertices through the old indices, so both are replaced
    // only now. Corner i then has vertex i, and the indices simply count up.
    mesh.vertices = std::move(vertices);
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        mesh.indices[i] = static_cast<std::uint32_t>(i);
    }
}

void MeshEdits::MakeSmooth(MeshData& mesh) {
    // Each triangle counts by its angle at the point, so how a face happens to be cut into triangles
    // does not tilt the average.
    std::map<std::tuple<long, long, long>, glm::vec3> sums;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3 face = FaceNormal(mesh, i);
        // A triangle without area has no direction, and normalising its zero normal would spread
        // NaN into the sums.
        if (glm::length(face) <= 0.0f) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const glm::vec3 at = mesh.vertices[mesh.indices[i + k]].position;
            const glm::vec3 toNext = mesh.vertices[mesh.indices[i + (k + 1) % 3]].position - at;
            const glm::vec3 toLast = mesh.vertices[mesh.indices[i + (k + 2) % 3]].position - at;
            // Rounding can take the dot product of two unit vectors just past 1, where acos gives
            // NaN.
            const float angle =
                std::acos(std::clamp(glm::dot(glm::normalize(toNext), glm::normalize(toLast)), -1.0f, 1.0f));
            sums[PositionKey(at)] += glm::normalize(face) * angle;
        }
    }
    // A vertex with no usable triangle at its position, or whose normals cancel out, keeps the
    // normal it had.
    for (MeshVertex& vertex : mesh.vertices) {
        const auto found = sums.find(PositionKey(vertex.position));
        if (found != sums.end() && glm::length(found->second) > 0.0f) {
            vertex.normal = glm::normalize(found->second);
        }
    }
}

void MeshEdits::AddPolygon(MeshData& mesh, const std::vector<glm::vec3>& points,
                           const std::vector<glm::vec2>& flat, glm::vec3 normal,
                           const std::vector<glm::vec2>& uvs) {
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    const std::size_t firstIndex = mesh.indices.size();
    glm::vec3 winding{0.0f};
    for (std::size_t i = 0; i < points.size(); ++i) {
        mesh.vertices.push_back({.position = points[i], .normal = normal, .uv = uvs[i]});
        // Summed round the outline, the cross products give a vector along its plane's normal,
        // twice its area long. The square (0,0), (1,0), (1,1), (0,1) gives (0, 0, 2), and walked
        // the other way (0, 0, -2).
        winding += glm::cross(points[i], points[(i + 1) % points.size()]);
    }
    for (const auto& triangle : PolygonTriangulator::Triangulate(flat)) {
        mesh.indices.insert(mesh.indices.end(),
                            {first + triangle[0], first + triangle[1], first + triangle[2]});
    }
    // The triangles wind as the outline does; the outline's own turn says whether that faces `normal`.
    if (glm::dot(winding, normal) < 0.0f) {
        FlipTriangles(mesh, firstIndex);
    }
}

} // namespace device::models
