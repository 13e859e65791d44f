// MeshPass: draws the frame's meshes, lit, in as few draw calls as it can: draws that share a layer, a
// mesh and a texture go out as one instanced call (a camera draws the batches of the layers it sees); a
// skinned mesh with blend shapes is morphed and drawn alone. Each pass leaves out the instances wholly
// outside what it sees (the camera's view, or the shadow light's box), so a close-up does not pay for
// the room behind the camera.
//
// Light (as the shop is lit): one warm key light from above, front-left, a sky-to-floor hemisphere
// ambient, a faint sky rim, and the key light's shadow map. Matte, no specular.
#pragma once

#include "device/gl/GlObject.h"
#include "device/gl/GlProgram.h"
#include "device/render/FrameStats.h"
#include "device/render/MeshInstance.h"
#include "device/render/RenderList.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace device::render {

class GpuMesh;
class MeshLibrary;
class ShadowMap;
class TextureLibrary;

class MeshPass {
public:
    // Where the key light comes from (a unit vector toward it).
    static glm::vec3 TowardLight();

    // Null with `error` set when a program does not build.
    static std::unique_ptr<MeshPass> Create(std::string& error);
    MeshPass(std::unique_ptr<gl::GlProgram> lit, std::unique_ptr<gl::GlProgram> depth);

    // Groups the frame's meshes into batches and uploads their instances; once a frame.
    void Prepare(const RenderList& list, MeshLibrary& meshes, TextureLibrary& textures);
    // The casters `camera` sees into the bound shadow map.
    void DrawDepth(const glm::mat4& lightViewProjection, const CameraView& camera, FrameStats& stats);
    // The lit meshes as `camera` sees them, shadowed by `shadow`, into the bound framebuffer.
    void Draw(const CameraView& camera, const ShadowMap& shadow, FrameStats& stats);

private:
    struct Batch {
        GpuMesh* mesh = nullptr;
        unsigned texture = 0;
        int first = 0;
        int count = 0;
        int layer = 0;
        // Set for a skinned draw, whose weights morph the mesh first.
        const platform::SkinnedMesh* skin = nullptr;
    };
    struct Sorted {
        GpuMesh* mesh;
        unsigned texture;
        const MeshDraw* draw;
        int layer;
    };

    // The batches of the layers `camera` sees, less the instances wholly outside `viewProjection`.
    void DrawBatches(const glm::mat4& viewProjection, const CameraView& camera, FrameStats& stats,
                     bool textured);
    void Upload(const std::vector<MeshInstance>& instances);
    void MorphFor(const Batch& batch);

    std::unique_ptr<gl::GlProgram> lit_;
    std::unique_ptr<gl::GlProgram> depth_;
    gl::GlObject instanceBuffer_;
    gl::GlObject white_;
    std::size_t instanceCapacity_ = 0;
    std::vector<Sorted> sorted_;
    std::vector<MeshInstance> instances_;
    std::vector<Batch> batches_;
    // What one pass draws: the instances inside its frustum, batched as above.
    std::vector<MeshInstance> shownInstances_;
    std::vector<Batch> shownBatches_;
    std::vector<float> weights_;
};

} // namespace device::render
