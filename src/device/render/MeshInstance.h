// MeshInstance: what the mesh pass sends per drawn object, as instanced vertex attributes (locations 3
// to 8): its world matrix, its linear colour and its material settings.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace device::render {

struct MeshInstance {
    static constexpr unsigned kFirstLocation = 3;
    static constexpr unsigned kLocationCount = 6;

    glm::mat4 world{1.0f};
    glm::vec4 colour{1.0f};
    // x, y: texture offset; z: 1 when textured; w: 1 for a placeholder's stripes.
    glm::vec4 material{0.0f};

    // Enables the attributes on the bound vertex array, one step per instance.
    static void Enable();
    // Points them at the instance buffer bound to GL_ARRAY_BUFFER, starting `firstInstance` in.
    static void Point(int firstInstance);
};

} // namespace device::render
