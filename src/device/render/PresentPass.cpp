/*
 * Draws one screen-covering triangle that samples the linear scene texture and writes it,
 * sRGB-encoded and opaque, to the target's framebuffer.
 */
#include "device/render/PresentPass.h"

#include <GLES3/gl3.h>

namespace device::render {
namespace {

// Clamping comes first because pow is undefined for negative input and display colour ends at 1.
// Linear 0.5 comes out as about 0.735.
constexpr const char* kFragmentShader = R"(
in vec2 uv;
uniform sampler2D scene;
out vec4 colour;
vec3 Encode(vec3 linear) {
    vec3 low = linear * 12.92;
    vec3 high = 1.055 * pow(linear, vec3(1.0 / 2.4)) - 0.055;
    return mix(high, low, vec3(lessThanEqual(linear, vec3(0.0031308))));
}
void main() {
    colour = vec4(Encode(clamp(texture(scene, uv).rgb, 0.0, 1.0)), 1.0);
}
)";

} // namespace

std::unique_ptr<PresentPass> PresentPass::Create(std::string& error) {
    auto program = gl::GlProgram::Create("present", ScreenTriangle::kVertexShader, kFragmentShader, error);
    if (!program) {
        return nullptr;
    }
    return std::make_unique<PresentPass>(std::move(program));
}

// A sampler's unit is stored in the program, so setting it once is enough; Draw binds the texture
// to the same unit 0.
PresentPass::PresentPass(std::unique_ptr<gl::GlProgram> program) : program_(std::move(program)) {
    program_->Use();
    glUniform1i(program_->Uniform("scene"), 0);
}

void PresentPass::Draw(unsigned sceneTexture, const RenderTarget& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.size.x, target.size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    program_->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    triangle_.Draw();
    // Unbound so the texture is not still attached for sampling when something next renders into
    // it.
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace device::render
