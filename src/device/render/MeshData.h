// MeshData: a triangle mesh as the renderer uploads it: vertices with normals, texture coordinates and
// colours,
// triangles as indices, and blend-shape targets as per-vertex displacements.
//
// The renderer's procedural shapes are built as MeshData, and so is whatever a model loader supplies
// under a model's name (MeshLibrary::Add). Outward faces wind counter-clockwise seen from outside.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace device::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    // Linear colour, multiplied with the drawing object's colour: white for the built-in shapes, a
    // model's palette colour for each of its parts.
    glm::vec4 colour{1.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Blend shape i moves vertex v by targets[i][v] at weight 100; each target has one entry a vertex.
    std::vector<std::vector<glm::vec3>> targets;
    // Drawn with the placeholder's stripes: the model it stands in for does not exist yet.
    bool placeholder = false;
};

} // namespace device::render
