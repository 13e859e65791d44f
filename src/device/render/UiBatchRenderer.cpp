/*
 * Uploads a frame's UI quads and draws them with one indexed call per batch, back to front in list
 * order. Create builds the program, and the constructor records the vertex layout and the element
 * buffer once in a vertex array. Draw then sets the GL state it depends on, binds that vertex
 * array, has Upload refill the vertex buffer, and walks the batches. The index buffer follows a
 * fixed pattern, so it is rewritten only when a list has more quads than any before it.
 */
#include "device/render/UiBatchRenderer.h"

#include "device/gl/BufferOffset.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

namespace device::render {
namespace {

// The locations here must match the attribute numbers the constructor enables. Shape and mode are
// flat, so a triangle takes them from a single vertex; UiDrawList writes the same values to all
// four corners of a quad, so it does not matter which one.
constexpr const char* kVertexSource = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 coord;
layout(location = 3) in vec4 shape;
layout(location = 4) in float mode;
out vec4 vColour;
out vec2 vCoord;
flat out vec4 vShape;
flat out float vMode;
void main() {
    gl_Position = position;
    vColour = colour;
    vCoord = coord;
    vShape = shape;
    vMode = mode;
}
)";

// Modes as UiMode numbers them. The branches follow a flat value, the same across a primitive, so the
// derivatives inside them are well defined.
constexpr const char* kFragmentSource = R"(
uniform sampler2D uTexture;
uniform sampler2D uSprites;
uniform float uGlyphEdge;
in vec4 vColour;
in vec2 vCoord;
flat in vec4 vShape;
flat in float vMode;
out vec4 fragColour;

// Coverage of a pixel by the inside (d < 0) of a distance field, smoothed over one pixel and `fade` more.
float Inside(float d, float fade) {
    return clamp(0.5 - d / (max(fwidth(d), 1e-6) + fade), 0.0, 1.0);
}

void main() {
    vec4 colour = vColour;
    if (vMode > 2.5) {
        colour *= texture(uSprites, vCoord);
    } else if (vMode > 1.5) {
        colour.a *= Inside(uGlyphEdge - texture(uTexture, vCoord).r, vShape.w);
    } else if (vMode > 0.5) {
        vec2 q = abs(vCoord) - vShape.xy + vShape.z;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
        colour.a *= Inside(d, vShape.w);
    }
    fragColour = vec4(colour.rgb * colour.a, colour.a);
}
)";

} // namespace

// The private Token lets make_unique reach a public constructor that outside code cannot call by
// naming the type, so a renderer normally exists only with a program that built.
std::unique_ptr<UiBatchRenderer> UiBatchRenderer::Create(float glyphEdge, std::string& error) {
    auto program = gl::GlProgram::Create("UI", kVertexSource, kFragmentSource, error);
    if (!program) {
        return nullptr;
    }
    return std::make_unique<UiBatchRenderer>(Token{}, std::move(program), glyphEdge);
}

// Needs a current context, as it makes and binds GL objects.
UiBatchRenderer::UiBatchRenderer(Token /*token*/, std::unique_ptr<gl::GlProgram> program, float glyphEdge)
    : program_(std::move(program)), vertexArray_(gl::GlKind::VertexArray), vertices_(gl::GlKind::Buffer),
      indices_(gl::GlKind::Buffer), glyphEdge_(glyphEdge) {
    textureUniform_ = program_->Uniform("uTexture");
    spritesUniform_ = program_->Uniform("uSprites");
    edgeUniform_ = program_->Uniform("uGlyphEdge");
    glBindVertexArray(vertexArray_.Name());
    // Each glVertexAttribPointer call captures the buffer bound at that moment, so the vertex
    // buffer must be bound first. Upload later replaces the store of this same buffer name, which
    // keeps the pointers valid.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    // Normalised bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          gl::BufferOffset(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(UiVertex, coord)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(UiVertex, mode)));
    // The vertex array remembers this binding, so it has to be made before the vertex array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Name());
    glBindVertexArray(0);
}

void UiBatchRenderer::Draw(const UiDrawList& list, const RenderTarget& target, FrameStats& stats) {
    if (list.QuadCount() == 0) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    // Depth plays no part: what is added to the list later covers what came earlier.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The shader has already multiplied colour by alpha, so the source factor is one. White at
    // alpha 0.25 over black gives 0.25 + 0 * 0.75 = 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_->Use();
    // Units 0 and 1 must agree with the glActiveTexture calls in the loop.
    glUniform1i(textureUniform_, 0);
    glUniform1i(spritesUniform_, 1);
    glUniform1f(edgeUniform_, glyphEdge_);
    glBindVertexArray(vertexArray_.Name());
    // The vertex array must be bound by now, because GrowIndices reaches the index buffer through
    // it.
    Upload(list);
    for (const UiBatch& batch : list.Batches()) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, batch.spriteTexture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // The offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240 with
        // four-byte indices.
        glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                       gl::BufferOffset(static_cast<std::size_t>(batch.firstQuad) * 6u * sizeof(unsigned)));
        ++stats.drawCalls;
        stats.triangles += 2L * batch.quadCount;
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Depth writes come back on because glClear also obeys the depth mask. The depth test and
    // culling stay off, so a pass that wants them must enable them itself.
    glDepthMask(GL_TRUE);
}

void UiBatchRenderer::Upload(const UiDrawList& list) {
    const std::vector<UiVertex>& vertices = list.Vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Name());
    // A fresh store each frame: the driver need not wait for last frame's draws to finish with the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    GrowIndices(list.QuadCount());
}

// Doubles the capacity until it fits, so a slowly growing UI seldom uploads indices again: from
// empty, 600 quads go 256, 512, 1024. It never shrinks.
void UiBatchRenderer::GrowIndices(int quads) {
    if (quads <= indexQuads_) {
        return;
    }
    int grown = indexQuads_ > 0 ? indexQuads_ : 256;
    while (grown < quads) {
        grown *= 2;
    }
    indexData_.resize(static_cast<std::size_t>(grown) * 6u);
    // The whole pattern is written again because glBufferData replaces the entire store. Quad 2
    // owns vertices 8 to 11 and gets 8, 9, 10 and 8, 10, 11, two triangles that share the
    // lower-left to upper-right diagonal.
    for (int q = 0; q < grown; ++q) {
        const auto first = static_cast<unsigned>(q) * 4u;
        unsigned* out = &indexData_[static_cast<std::size_t>(q) * 6u];
        out[0] = first;
        out[1] = first + 1u;
        out[2] = first + 2u;
        out[3] = first;
        out[4] = first + 2u;
        out[5] = first + 3u;
    }
    // The element buffer belongs to the vertex array, which is bound.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexData_.size() * sizeof(unsigned)),
                 indexData_.data(), GL_STATIC_DRAW);
    indexQuads_ = grown;
}

} // namespace device::render
