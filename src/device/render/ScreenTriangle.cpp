/*
 * Draws three vertices without attributes; their corners, (-1,-1), (3,-1) and (-1,3), reach past
 * the viewport's edges.
 */
#include "device/render/ScreenTriangle.h"

#include <GLES3/gl3.h>

namespace device::render {

ScreenTriangle::ScreenTriangle() : vertexArray_(gl::GlKind::VertexArray) {}

void ScreenTriangle::Draw() const {
    glBindVertexArray(vertexArray_.Name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

} // namespace device::render
