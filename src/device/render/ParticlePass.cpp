#include "device/render/ParticlePass.h"

#include "device/gl/BufferOffset.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace device::render {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 placeAndSize;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec4 turn;
uniform mat4 view;
uniform mat4 projection;
out vec2 corner;
out vec4 tint;
vec3 Decode(vec3 display) {
    vec3 low = display / 12.92;
    vec3 high = pow((display + 0.055) / 1.055, vec3(2.4));
    return mix(high, low, vec3(lessThanEqual(display, vec3(0.04045))));
}
void main() {
    // Corners of a card a little longer than wide, like a scrap of paper.
    vec2 unit = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    corner = unit;
    float s = sin(turn.x);
    float c = cos(turn.x);
    vec2 offset = mat2(c, s, -s, c) * (unit * vec2(0.5, 0.8) * placeAndSize.w);
    vec4 eye = view * vec4(placeAndSize.xyz, 1.0);
    eye.xy += offset;
    tint = vec4(Decode(colour.rgb), colour.a);
    gl_Position = projection * eye;
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 corner;
in vec4 tint;
out vec4 fragment;
void main() {
    // Rounded corners with a soft rim.
    vec2 d = max(abs(corner) - 0.55, 0.0);
    float edge = 1.0 - smoothstep(0.3, 0.45, length(d));
    fragment = vec4(tint.rgb, tint.a * edge);
}
)";

} // namespace

std::unique_ptr<ParticlePass> ParticlePass::Create(std::string& error) {
    auto program = gl::GlProgram::Create("particle", kVertexShader, kFragmentShader, error);
    if (!program) {
        return nullptr;
    }
    return std::make_unique<ParticlePass>(std::move(program));
}

ParticlePass::ParticlePass(std::unique_ptr<gl::GlProgram> program)
    : program_(std::move(program)), vertexArray_(gl::GlKind::VertexArray), buffer_(gl::GlKind::Buffer) {
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    for (GLuint location = 0; location < 3; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    PointAt(0);
    glBindVertexArray(0);
}

void ParticlePass::PointAt(int first) {
    const GLsizei stride = sizeof(ParticleSprite);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(ParticleSprite);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(base + offsetof(ParticleSprite, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(base + offsetof(ParticleSprite, colour)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(base + offsetof(ParticleSprite, spin)));
}

void ParticlePass::DrawSprites(int first, int count, FrameStats& stats) {
    if (count == 0) {
        return;
    }
    // GLES 3.0 has no base instance: the attributes start at the run instead.
    PointAt(first);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    ++stats.drawCalls;
    stats.triangles += 2L * count;
}

void ParticlePass::Prepare(const RenderList& list) {
    count_ = static_cast<int>(list.particles.size());
    runs_.assign(list.particleRuns.begin(), list.particleRuns.end());
    if (count_ == 0) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    if (list.particles.size() > capacity_) {
        capacity_ = std::max(list.particles.size(), capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(ParticleSprite)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.particles.size() * sizeof(ParticleSprite)),
                    list.particles.data());
}

void ParticlePass::Draw(const CameraView& camera, FrameStats& stats) {
    if (count_ == 0) {
        return;
    }
    program_->Use();
    glUniformMatrix4fv(program_->Uniform("view"), 1, GL_FALSE, glm::value_ptr(camera.view));
    glUniformMatrix4fv(program_->Uniform("projection"), 1, GL_FALSE, glm::value_ptr(camera.projection));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_.Name());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Name());
    // Neighbouring runs the camera sees go out as one call.
    int first = 0;
    int count = 0;
    for (const ParticleRun& run : runs_) {
        if (!camera.Sees(run.layer)) {
            DrawSprites(first, count, stats);
            first = run.first + run.count;
            count = 0;
            continue;
        }
        count += run.count;
    }
    DrawSprites(first, count, stats);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

} // namespace device::render
