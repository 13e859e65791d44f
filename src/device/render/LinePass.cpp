/*
 * Draws lines as flat ribbons turned towards the camera. Draw first has AddRibbon expand each line
 * the camera sees into pairs of vertices, uploads them all in one buffer, then draws every ribbon
 * as its own triangle strip with its own texture and colour. The two loops over the list must skip
 * the same lines in the same order, because the second finds each ribbon only by counting
 * vertices.
 */
#include "device/render/LinePass.h"

#include "device/gl/BufferOffset.h"
#include "device/render/ColourSpace.h"
#include "device/render/TextureLibrary.h"
#include "platform/core/GameObject.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace device::render {
namespace {

// Positions arrive in world space, already widened into ribbons, so one matrix is enough.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
uniform mat4 viewProjection;
out vec2 texcoord;
void main() {
    texcoord = uv;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 texcoord;
uniform sampler2D lineTexture;
uniform float textured;
uniform vec4 colour;
out vec4 fragment;
void main() {
    vec4 base = colour;
    if (textured > 0.5) {
        base *= texture(lineTexture, texcoord);
    }
    fragment = base;
}
)";

} // namespace

std::unique_ptr<LinePass> LinePass::Create(std::string& error) {
    auto program = gl::GlProgram::Create("line", kVertexShader, kFragmentShader, error);
    if (!program) {
        return nullptr;
    }
    return std::make_unique<LinePass>(std::move(program));
}

LinePass::LinePass(std::unique_ptr<gl::GlProgram> program)
    : program_(std::move(program)), vertexArray_(gl::GlKind::VertexArray), buffer_(gl::GlKind::Buffer) {
    // The vertex array remembers this buffer and layout. Draw can later give the buffer new
    // storage without pointing the attributes again.
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          gl::BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), gl::BufferOffset(offsetof(Vertex, uv)));
    glBindVertexArray(0);
    program_->Use();
    glUniform1i(program_->Uniform("lineTexture"), 0);
}

void LinePass::AddRibbon(const LineDraw& line, glm::vec3 eye) {
    const std::size_t count = line.points.size();
    // Used when the line starts out pointing straight at the eye and no earlier side exists.
    glm::vec3 lastSide{1.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < count; ++i) {
        // Neighbours on both sides smooth the direction at a corner; the first and last points use
        // themselves in place of the missing one.
        const glm::vec3 before = line.points[i == 0 ? 0 : i - 1];
        const glm::vec3 after = line.points[std::min(i + 1, count - 1)];
        const glm::vec3 along = after - before;
        // At right angles to both the line and the view towards the eye, so the ribbon shows its
        // full width.
        const glm::vec3 side = glm::cross(along, eye - line.points[i]);
        // A point where the line runs straight at the eye keeps the side of the point before it.
        if (glm::dot(side, side) > 1e-12f) {
            lastSide = glm::normalize(side);
        }
        const glm::vec3 half = lastSide * (line.width * 0.5f);
        // Points without a u of their own get 0.
        const float u = i < line.u.size() ? line.u[i] : 0.0f;
        vertices_.push_back({.position = line.points[i] - half, .uv = {u, 0.0f}});
        // The pair always goes in as minus side, then plus side, which is the zigzag a triangle
        // strip needs.
        vertices_.push_back({.position = line.points[i] + half, .uv = {u, line.textureScale.y}});
    }
}

void LinePass::Draw(const RenderList& list, const CameraView& camera, TextureLibrary& textures,
                    FrameStats& stats) {
    if (list.lineCount == 0) {
        return;
    }
    vertices_.clear();
    for (int i = 0; i < list.lineCount; ++i) {
        const LineDraw& line = list.lines[static_cast<std::size_t>(i)];
        if (camera.Sees(line.layer)) {
            AddRibbon(line, camera.position);
        }
    }
    if (vertices_.empty()) {
        return;
    }
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    // At least doubling keeps reallocations rare: with room for 100, a need of 120 allocates 200
    // and a need of 500 allocates 500. The null data only reserves space, which the upload below
    // fills.
    if (vertices_.size() > capacity_) {
        capacity_ = std::max(vertices_.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
    program_->Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(program_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    // A ribbon's winding isn't fixed relative to the screen, so culling could drop it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha itself adds up as coverage: 0.5 over 0.5 gives
    // 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int first = 0;
    for (int i = 0; i < list.lineCount; ++i) {
        const LineDraw& line = list.lines[static_cast<std::size_t>(i)];
        if (!camera.Sees(line.layer)) {
            continue;
        }
        // A line with no texture name, or one whose lookup yields 0, is drawn in its plain colour.
        const unsigned texture = line.texture != nullptr && !line.texture->empty()
                                     ? textures.Find(*line.texture, line.object->Name())
                                     : 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(program_->Uniform("textured"), texture != 0 ? 1.0f : 0.0f);
        const glm::vec4 colour = ColourSpace::ToLinear(line.colour);
        glUniform4f(program_->Uniform("colour"), colour.r, colour.g, colour.b, colour.a);
        // Two vertices a point: a line of 4 points takes 8 vertices and makes 6 triangles, and the
        // next ribbon starts 8 further on.
        const int count = static_cast<int>(line.points.size()) * 2;
        glDrawArrays(GL_TRIANGLE_STRIP, first, count);
        first += count;
        ++stats.drawCalls;
        stats.triangles += count - 2;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

} // namespace device::render
