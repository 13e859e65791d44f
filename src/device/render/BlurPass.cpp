/*
 * Blurs a scene texture with four full-screen draws that alternate between two half-size buffers,
 * then paints the result over a framebuffer on request. Apply sizes the buffers, works out the tap
 * distance and leaves the final picture in the second buffer, which is where Cover reads it. Cover
 * therefore needs an Apply that succeeded before it. Both share one shader program and differ only
 * in the step they give it.
 */
#include "device/render/BlurPass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/common.hpp>

namespace device::render {
namespace {

// The centre weight plus twice the other four comes to 1, so the blur keeps the picture's
// brightness.
constexpr const char* kFragmentShader = R"(
in vec2 uv;
uniform sampler2D source;
// One tap's step in texture coordinates along the pass's direction.
uniform vec2 step;
out vec4 colour;
void main() {
    // Nine taps of a Gaussian folded into five weights.
    const float weights[5] = float[5](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec4 sum = texture(source, uv) * weights[0];
    for (int i = 1; i < 5; ++i) {
        vec2 offset = step * float(i);
        sum += (texture(source, uv + offset) + texture(source, uv - offset)) * weights[i];
    }
    colour = sum;
}
)";

// Half-resolution texels between taps per unit of strength: at 3 the blur reaches about 25 full-size
// pixels each way, enough to turn the shop into soft shapes behind a dialogue.
constexpr float kStepPerStrength = 0.7f;

} // namespace

std::unique_ptr<BlurPass> BlurPass::Create(std::string& error) {
    auto program = gl::GlProgram::Create("blur", ScreenTriangle::kVertexShader, kFragmentShader, error);
    if (!program) {
        return nullptr;
    }
    return std::make_unique<BlurPass>(std::move(program));
}

BlurPass::BlurPass(std::unique_ptr<gl::GlProgram> program) : program_(std::move(program)) {
    program_->Use();
    // Uniforms go to the program in use, hence Use first. The sampler stays on unit 0, which Apply
    // and Cover both select before binding.
    glUniform1i(program_->Uniform("source"), 0);
}

bool BlurPass::Resize(glm::ivec2 size) {
    const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    if (half == size_) {
        return true;
    }
    size_ = half;
    // glTexStorage2D fixes a texture's size for good, so a new size needs new textures.
    for (Buffer& buffer : buffers_) {
        buffer.framebuffer = gl::GlObject(gl::GlKind::Framebuffer);
        buffer.texture = gl::GlObject(gl::GlKind::Texture);
        glBindTexture(GL_TEXTURE_2D, buffer.texture.Name());
        // Sampling an sRGB texture decodes it and drawing into it encodes again, so the taps are
        // averaged in linear light.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, half.x, half.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Taps beyond the border repeat the edge texel instead of bringing in the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer.Name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer.texture.Name(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Forgetting the size makes the next call try again instead of taking the early return
            // above.
            size_ = {0, 0};
            return false;
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void BlurPass::Pass(unsigned source, glm::vec2 step, const Buffer& into, FrameStats& stats) {
    // The framebuffer and viewport stay set afterwards, so whoever draws after Apply has to set
    // their own.
    glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer.Name());
    glViewport(0, 0, size_.x, size_.y);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform2f(program_->Uniform("step"), step.x, step.y);
    triangle_.Draw();
    ++stats.drawCalls;
    stats.triangles += 1;
}

bool BlurPass::Apply(unsigned sceneTexture, glm::ivec2 size, float strength, unsigned& blurred,
                     FrameStats& stats) {
    if (!Resize(size)) {
        return false;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    // Strength 3 puts taps 2.1 half-size texels apart, the outermost 8.4 from the centre; dividing
    // by the size turns that into texture coordinates.
    const float reach = std::clamp(strength, 0.0f, 3.0f) * kStepPerStrength;
    const glm::vec2 across{reach / static_cast<float>(size_.x), 0.0f};
    const glm::vec2 down{0.0f, reach / static_cast<float>(size_.y)};
    // The first pass also halves the picture: linear filtering averages the scene's texels under a tap.
    Pass(sceneTexture, across, buffers_[0], stats);
    // Each pass reads the buffer the one before it wrote, never its own target.
    Pass(buffers_[0].texture.Name(), down, buffers_[1], stats);
    Pass(buffers_[1].texture.Name(), across, buffers_[0], stats);
    Pass(buffers_[0].texture.Name(), down, buffers_[1], stats);
    glBindTexture(GL_TEXTURE_2D, 0);
    blurred = buffers_[1].texture.Name();
    return true;
}

void BlurPass::Cover(FrameStats& stats) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, buffers_[1].texture.Name());
    // With no step every tap reads the same texel and the weights add up to one: a plain copy, scaled up.
    glUniform2f(program_->Uniform("step"), 0.0f, 0.0f);
    triangle_.Draw();
    glBindTexture(GL_TEXTURE_2D, 0);
    ++stats.drawCalls;
    stats.triangles += 1;
}

} // namespace device::render
