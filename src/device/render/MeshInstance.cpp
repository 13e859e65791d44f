/*
 * Feeds each drawn object's matrix, colour and material to the vertex shader as six vec4
 * attributes that advance once per instance.
 */
#include "device/render/MeshInstance.h"

#include "device/gl/BufferOffset.h"

#include <GLES3/gl3.h>

#include <cstdint>

namespace device::render {

void MeshInstance::Enable() {
    for (unsigned i = 0; i < kLocationCount; ++i) {
        glEnableVertexAttribArray(kFirstLocation + i);
        glVertexAttribDivisor(kFirstLocation + i, 1);
    }
}

void MeshInstance::Point(int firstInstance) {
    // OpenGL ES 3.0 draws take no base instance, so the pointers carry it: firstInstance 10 starts
    // at byte 960.
    const auto base = static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance);
    for (unsigned i = 0; i < kLocationCount; ++i) {
        glVertexAttribPointer(kFirstLocation + i, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              gl::BufferOffset(base + i * sizeof(glm::vec4)));
    }
}

} // namespace device::render
