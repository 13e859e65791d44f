// MeshEdits: what the model builder does to generated meshes: joining, placing, mirroring, painting,
// choosing flat or smooth normals, and closing flat polygons.
#pragma once

#include "device/render/MeshData.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace device::models {

class MeshEdits {
public:
    // Adds `part`'s vertices and triangles to `into` (targets are left out).
    static void Append(render::MeshData& into, const render::MeshData& part);
    // Moves every vertex by `placement`; normals follow (inverse transpose), and a placement that turns
    // the mesh inside out (a negative scale) flips the triangles back to wind outward.
    static void Transform(render::MeshData& mesh, const glm::mat4& placement);
    // The mesh mirrored in x, still winding outward.
    static render::MeshData MirroredInX(const render::MeshData& mesh);
    static void Paint(render::MeshData& mesh, glm::vec4 colour);
    // Every triangle its own three vertices, with the triangle's normal: a faceted look.
    static void MakeFlat(render::MeshData& mesh);
    // Every vertex the average normal of the triangles around its position, so seams and corners of the
    // same point shade as one.
    static void MakeSmooth(render::MeshData& mesh);
    // A flat polygon: `points` (either winding, no three the same) in 3D with `flat` their 2D shape in
    // its plane, filled facing `normal`, with `uvs` one a point.
    static void AddPolygon(render::MeshData& mesh, const std::vector<glm::vec3>& points,
                           const std::vector<glm::vec2>& flat, glm::vec3 normal,
                           const std::vector<glm::vec2>& uvs);
    // The triangle's face normal, unnormalised (twice its area long).
    static glm::vec3 FaceNormal(const render::MeshData& mesh, std::size_t firstIndex);
};

} // namespace device::models
