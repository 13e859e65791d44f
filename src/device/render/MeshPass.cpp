/*
 * Turns the frame's draw list into instanced batches once, then draws them through two programs:
 * depth only from the light, and lit from a camera. Prepare must run first, because DrawDepth and
 * Draw read the batches and instances it leaves behind and return at once when there are none.
 * Both go through DrawBatches, which culls into separate lists, so the prepared ones survive for
 * the next pass or camera. Batches keep raw pointers to meshes and skins, which must outlive the
 * frame's last draw.
 */
#include "device/render/MeshPass.h"

#include "device/render/CameraMatrices.h"
#include "device/render/ColourSpace.h"
#include "device/render/Frustum.h"
#include "device/render/GpuMesh.h"
#include "device/render/MeshLibrary.h"
#include "device/render/ShadowMap.h"
#include "device/render/TextureLibrary.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/core/GameObject.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>

namespace device::render {
namespace {

// Locations 3 to 8 must match MeshInstance. Dividing by squared axis lengths keeps normals
// perpendicular to a stretched surface: with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1,
// 0). The 1e-12 floor avoids a division by zero when an axis is scaled to nothing. The result is
// not unit length; the fragment shader normalizes it after interpolation.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 world0;
layout(location = 4) in vec4 world1;
layout(location = 5) in vec4 world2;
layout(location = 6) in vec4 world3;
layout(location = 7) in vec4 colour;
layout(location = 8) in vec4 material;
layout(location = 9) in vec4 vertexColour;
uniform mat4 viewProjection;
uniform mat4 lightViewProjection;
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 texcoord;
out vec4 surface;
out vec4 settings;
out vec3 local;
out vec4 shadowPosition;
void main() {
    mat4 world = mat4(world0, world1, world2, world3);
    vec4 placed = world * vec4(position, 1.0);
    mat3 axes = mat3(world);
    // The inverse transpose of rotation times scale, without inverting: divide by each axis's squared
    // length.
    vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
    worldNormal = axes * (normal / max(squared, vec3(1e-12)));
    worldPosition = placed.xyz;
    texcoord = uv + material.xy;
    surface = colour * vertexColour;
    settings = material;
    local = position;
    shadowPosition = lightViewProjection * placed;
    gl_Position = viewProjection * placed;
}
)";

// Lit returns 1 outside the shadow map, so surfaces beyond the light's box are not darkened. Its
// depth bias grows from 0.0006 facing the light to 0.0021 edge-on, against self-shadowing, and it
// averages nine comparisons, so five lit samples give about 0.56. Full shadow still leaves half
// the key light. The ramp lifts low angles: a facing of 0.35 gives a diffuse of 0.675.
constexpr const char* kFragmentShader = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 texcoord;
in vec4 surface;
in vec4 settings;
in vec3 local;
in vec4 shadowPosition;
uniform sampler2D surfaceTexture;
uniform highp sampler2DShadow shadowMap;
uniform vec3 towardLight;
uniform vec3 keyColour;
uniform vec3 skyColour;
uniform vec3 groundColour;
uniform vec3 cameraPosition;
out vec4 fragment;

float Lit(vec3 n) {
    vec3 p = shadowPosition.xyz / shadowPosition.w * 0.5 + 0.5;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) {
        return 1.0;
    }
    float slope = 1.0 - clamp(dot(n, towardLight), 0.0, 1.0);
    float reference = p.z - 0.0006 - 0.0015 * slope;
    vec2 texel = 1.0 / vec2(textureSize(shadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            sum += texture(shadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel * 1.25, reference));
        }
    }
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec4 base = surface;
    if (settings.z > 0.5) {
        base *= texture(surfaceTexture, texcoord);
        // A texture's clear texels (a cut-out piece, a dashed line's gaps) hide nothing behind them.
        if (base.a < 0.004) {
            discard;
        }
    }
    if (settings.w > 0.5) {
        // A placeholder's soft bands, so it reads as standing in for something.
        float band = step(0.5, fract(local.y * 14.0 + local.x * 4.0));
        base.rgb *= mix(1.0, 0.86, band);
    }
    float facing = dot(n, towardLight);
    // A gentle two-band ramp: most of the turn toward the light happens near the terminator.
    float diffuse = clamp(facing, 0.0, 1.0);
    diffuse = mix(diffuse, smoothstep(0.0, 0.35, facing), 0.5);
    float shadow = Lit(n);
    vec3 hemisphere = mix(groundColour, skyColour, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(cameraPosition - worldPosition);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * 0.12;
    vec3 light = hemisphere + keyColour * diffuse * mix(0.5, 1.0, shadow) + skyColour * rim;
    fragment = vec4(base.rgb * light, base.a);
}
)";

// Reads positions and world columns from the same locations as the lit shader, so one vertex array
// and instance layout serve both programs.
constexpr const char* kDepthVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 3) in vec4 world0;
layout(location = 4) in vec4 world1;
layout(location = 5) in vec4 world2;
layout(location = 6) in vec4 world3;
uniform mat4 viewProjection;
void main() {
    gl_Position = viewProjection * mat4(world0, world1, world2, world3) * vec4(position, 1.0);
}
)";

constexpr const char* kDepthFragmentShader = R"(
out vec4 fragment;
void main() {
    fragment = vec4(1.0);
}
)";

// A skinned mesh whose model is missing draws in a light skin tone, which reads as a face or a body
// part rather than as a hole.
constexpr glm::vec4 kSkinnedPlaceholderColour{0.965f, 0.824f, 0.722f, 1.0f};

// The shop's light in linear terms: warm white #FFF1E0 key, sky #DCEBFF and floor #F2D7C4 ambient.
glm::vec3 Linear(float r, float g, float b) {
    return ColourSpace::ToLinear(glm::vec3(r, g, b) / 255.0f);
}

// Writes to whichever program is current, so the owner of `location` must be in use.
void Uniform(int location, glm::vec3 value) {
    glUniform3f(location, value.x, value.y, value.z);
}

} // namespace

glm::vec3 MeshPass::TowardLight() {
    // Elevation 50 degrees, 30 degrees to the left of a camera looking along +z, from its side (-z).
    const float elevation = glm::radians(50.0f);
    const float azimuth = glm::radians(30.0f);
    // Comes to about (-0.32, 0.77, -0.56), which is already unit length; normalizing only removes
    // rounding error.
    return glm::normalize(glm::vec3(-std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                                    -std::cos(azimuth) * std::cos(elevation)));
}

std::unique_ptr<MeshPass> MeshPass::Create(std::string& error) {
    auto lit = gl::GlProgram::Create("lit mesh", kVertexShader, kFragmentShader, error);
    if (!lit) {
        return nullptr;
    }
    auto depth = gl::GlProgram::Create("shadow depth", kDepthVertexShader, kDepthFragmentShader, error);
    if (!depth) {
        return nullptr;
    }
    return std::make_unique<MeshPass>(std::move(lit), std::move(depth));
}

MeshPass::MeshPass(std::unique_ptr<gl::GlProgram> lit, std::unique_ptr<gl::GlProgram> depth)
    : lit_(std::move(lit)), depth_(std::move(depth)), instanceBuffer_(gl::GlKind::Buffer),
      white_(gl::GlKind::Texture) {
    // A single white texel, bound for untextured batches in place of whatever texture the batch
    // before them used.
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.Name());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A program keeps its uniform values between uses, so those that stay the same from frame to
    // frame are set once here.
    lit_->Use();
    // Texture units: DrawBatches binds surfaces on unit 0 and Draw binds the shadow map on unit 1.
    glUniform1i(lit_->Uniform("surfaceTexture"), 0);
    glUniform1i(lit_->Uniform("shadowMap"), 1);
    Uniform(lit_->Uniform("towardLight"), TowardLight());
    // The strengths scale linear values. Applied to the sRGB values instead, a factor of 0.5 would
    // leave only about a fifth of the light.
    Uniform(lit_->Uniform("keyColour"), Linear(255, 241, 224) * 0.78f);
    Uniform(lit_->Uniform("skyColour"), Linear(220, 235, 255) * 0.5f);
    Uniform(lit_->Uniform("groundColour"), Linear(242, 215, 196) * 0.38f);
}

// Sorts so that draws able to share a call become neighbours, then starts a new batch wherever a
// key changes. Sorted entries point into `list` and are used only within this call.
void MeshPass::Prepare(const RenderList& list, MeshLibrary& meshes, TextureLibrary& textures) {
    sorted_.clear();
    for (const MeshDraw& draw : list.meshes) {
        const std::string& objectName = draw.object->Name();
        GpuMesh& mesh = meshes.Find(*draw.mesh, objectName);
        // Zero marks an untextured draw: it selects the white texel in DrawBatches and clears
        // material.z, so the shader skips sampling.
        const unsigned texture =
            draw.texture != nullptr && !draw.texture->empty() ? textures.Find(*draw.texture, objectName) : 0;
        sorted_.push_back({.mesh = &mesh, .texture = texture, .draw = &draw, .layer = draw.layer});
    }
    // Stable, so draws equal in layer, mesh and texture keep their list order, which shows where
    // blended surfaces overlap, since nothing here sorts by depth.
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.mesh != b.mesh) {
            return a.mesh->Order() < b.mesh->Order();
        }
        return a.texture < b.texture;
    });
    instances_.clear();
    batches_.clear();
    for (const Sorted& entry : sorted_) {
        const MeshDraw& draw = *entry.draw;
        // A skin on a mesh without targets has nothing to morph, so it can be instanced like any
        // other draw.
        const bool morphs = draw.skin != nullptr && entry.mesh->HasTargets();
        // Weights apply to the whole mesh, so a morphing draw neither joins a batch nor lets a
        // later draw join its own. Three draws of one mesh with the second morphing make three
        // batches of one.
        const bool joins = !batches_.empty() && !morphs && batches_.back().skin == nullptr &&
                           batches_.back().layer == entry.layer && batches_.back().mesh == entry.mesh &&
                           batches_.back().texture == entry.texture;
        if (!joins) {
            // `first` is the index the instance pushed below will get; `count` starts at 0 because
            // the increment below counts new and joined draws alike.
            batches_.push_back({.mesh = entry.mesh,
                                .texture = entry.texture,
                                .first = static_cast<int>(instances_.size()),
                                .count = 0,
                                .layer = entry.layer,
                                .skin = morphs ? draw.skin : nullptr});
        }
        ++batches_.back().count;
        const bool skinnedPlaceholder = draw.skin != nullptr && entry.mesh->IsPlaceholder();
        instances_.push_back(
            {.world = draw.world,
             .colour = ColourSpace::ToLinear(skinnedPlaceholder ? kSkinnedPlaceholderColour : draw.colour),
             .material = {draw.textureOffset, entry.texture != 0 ? 1.0f : 0.0f,
                          entry.mesh->IsPlaceholder() ? 1.0f : 0.0f}});
    }
}

void MeshPass::Upload(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Name());
    // Capacity only grows: after a pass of 100 instances, one of 40 still allocates 9,600 bytes
    // and fills the first 3,840.
    instanceCapacity_ = std::max(instances.size(), instanceCapacity_);
    // Each pass gets fresh storage (the old one stays with the draws that read it), so a pass's upload
    // never waits for, or writes under, the pass before it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                        instances.data());
    }
}

void MeshPass::MorphFor(const Batch& batch) {
    if (!batch.mesh->HasTargets()) {
        return;
    }
    // Without a skin the list stays empty, but Morph is still called: the mesh is shared, and an
    // earlier batch may have left it in another pose.
    weights_.clear();
    if (batch.skin != nullptr) {
        for (int i = 0; i < batch.skin->BlendShapeCount(); ++i) {
            weights_.push_back(batch.skin->GetBlendShapeWeight(i));
        }
    }
    batch.mesh->Morph(weights_);
}

// Gathers the visible instances of all batches first, since they go up in one upload, then draws.
// `viewProjection` is used here only for culling; the caller must already have put its program in
// use and set the matrix there.
void MeshPass::DrawBatches(const glm::mat4& viewProjection, const CameraView& camera, FrameStats& stats,
                           bool textured) {
    const Frustum frustum(viewProjection);
    shownInstances_.clear();
    shownBatches_.clear();
    for (const Batch& batch : batches_) {
        if (!camera.Sees(batch.layer)) {
            continue;
        }
        // Batches are renumbered for the culled list: one with first 10 and count 5 that loses two
        // instances, after 6 were kept earlier, becomes first 6 and count 3.
        Batch shown = batch;
        shown.first = static_cast<int>(shownInstances_.size());
        shown.count = 0;
        const std::optional<BoundingSphere>& bounds = batch.mesh->Bounds();
        for (int i = batch.first; i < batch.first + batch.count; ++i) {
            const MeshInstance& instance = instances_[static_cast<std::size_t>(i)];
            // A mesh without bounds cannot be tested, so its instances are kept.
            if (!bounds || frustum.Sees(instance.world, *bounds)) {
                shownInstances_.push_back(instance);
                ++shown.count;
            }
        }
        if (shown.count > 0) {
            shownBatches_.push_back(shown);
        }
    }
    Upload(shownInstances_);
    // Assumes nothing about what unit 0 held before, so the first textured batch binds its own.
    unsigned boundTexture = ~0U;
    for (const Batch& batch : shownBatches_) {
        // Must stay next to its draw: two faces sharing a mesh would both show the last pose if
        // the weights were applied up front.
        MorphFor(batch);
        if (textured) {
            const unsigned texture = batch.texture != 0 ? batch.texture : white_.Name();
            if (texture != boundTexture) {
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
            }
        }
        glBindVertexArray(batch.mesh->VertexArray());
        // glVertexAttribPointer records the buffer bound at that moment, and this binding is not
        // part of the vertex array, so it is set before Point.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.Name());
        MeshInstance::Point(batch.first);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->IndexCount(), GL_UNSIGNED_INT, nullptr,
                                batch.count);
        ++stats.drawCalls;
        // Counts instances separately: 12 triangles drawn 3 times add 36.
        stats.triangles += batch.mesh->TriangleCount() * batch.count;
    }
    // Index buffer bindings belong to the vertex array, so leaving one bound would let later code
    // alter the last mesh's.
    glBindVertexArray(0);
}

// `camera` only chooses layers here. Culling uses the light's matrix, so an object outside the
// camera's view can still throw its shadow into it.
void MeshPass::DrawDepth(const glm::mat4& lightViewProjection, const CameraView& camera, FrameStats& stats) {
    if (batches_.empty()) {
        return;
    }
    depth_->Use();
    glUniformMatrix4fv(depth_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both sides are drawn, so a flat sheet casts a shadow whichever way it faces the light.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by 1.5 times the polygon's depth slope plus 3
    // minimal depth steps, in addition to the shader's bias.
    glPolygonOffset(1.5f, 3.0f);
    DrawBatches(lightViewProjection, camera, stats, false);
    // The offset is global state and Draw does not reset it, so it would shift the lit meshes too.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void MeshPass::Draw(const CameraView& camera, const ShadowMap& shadow, FrameStats& stats) {
    if (batches_.empty()) {
        return;
    }
    lit_->Use();
    const glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(lit_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Must be the matrix the shadow map was drawn with, or fragments would compare against depths
    // from the wrong place.
    glUniformMatrix4fv(lit_->Uniform("lightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadow.LightViewProjection()));
    Uniform(lit_->Uniform("cameraPosition"), camera.position);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.DepthTexture());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Culling and blending are switched on again here because DrawDepth turns both off.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(CameraMatrices::FrontFaceWinding());
    // Authored alpha blends; opaque surfaces (alpha 1) are unaffected.
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage builds up: 0.5 drawn over 0.5 gives 0.75, where
    // the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(viewProjection, camera, stats, true);
    // Frees the shadow map from sampling before it is next rendered to, then makes unit 0 active
    // again for code that binds without choosing a unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace device::render
