// ScreenTriangle: one triangle that covers the viewport, for passes that shade every pixel (the blur,
// the final encode). Its vertex shader makes the corners from gl_VertexID, so it needs no buffer; the
// shader source is ScreenTriangle::kVertexShader, which hands the fragment shader `uv` in 0..1.
#pragma once

#include "device/gl/GlObject.h"

namespace device::render {

class ScreenTriangle {
public:
    static constexpr const char* kVertexShader = R"(
out vec2 uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

    ScreenTriangle();
    // Draws it with the program in use.
    void Draw() const;

private:
    // WebGL 2 draws nothing without a vertex array bound, even one with no attributes.
    gl::GlObject vertexArray_;
};

} // namespace device::render
