// SceneRenderer: the 3D part of a frame: every enabled camera in depth order, the meshes, lines and
// particles it sees, lit and shadowed, and the blur of that view behind the UI.
//
// A frame is gathered into a RenderList (CPU only), drawn in linear light into the renderer's own
// SceneTarget, and written into the render target as display colour (see RenderTarget.h). Cameras:
// the lowest depth first; one whose background is opaque clears colour and depth to it, one whose
// background is transparent (alpha 0) clears depth only and draws over the cameras before it. Each
// camera draws only the layers of its culling mask. The blur softens the picture of the cameras up to
// the one that carries the blur; the cameras after it draw sharp over the blurred picture.
#pragma once

#include "device/render/BlurPass.h"
#include "device/render/FrameStats.h"
#include "device/render/LinePass.h"
#include "device/render/MeshLibrary.h"
#include "device/render/MeshPass.h"
#include "device/render/ParticlePass.h"
#include "device/render/PresentPass.h"
#include "device/render/RenderList.h"
#include "device/render/RenderTarget.h"
#include "device/render/SceneTarget.h"
#include "device/render/ShadowMap.h"
#include "device/render/TextureLibrary.h"

#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace device::render {

class SceneRenderer {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // Null with `error` set when the GPU programs can not be made. Needs a current context. The 3D view
    // takes `multisamples` samples per pixel (0: none).
    static std::unique_ptr<SceneRenderer> Create(std::string& error, int multisamples = kDefaultMultisamples);

    static constexpr int kDefaultMultisamples = 4;

    struct Passes {
        std::unique_ptr<MeshPass> meshes;
        std::unique_ptr<LinePass> lines;
        std::unique_ptr<ParticlePass> particles;
        std::unique_ptr<BlurPass> blur;
        std::unique_ptr<PresentPass> present;
    };

    SceneRenderer(Token token, Passes passes);

    // Leaves `target` bound with its viewport set, depth testing and culling off, for the UI.
    void Draw(platform::Scene& scene, const RenderTarget& target, FrameStats& stats);

    // Where named models and textures come from once a loader supplies them.
    MeshLibrary& Meshes() { return meshes_; }
    TextureLibrary& Textures() { return textures_; }

private:
    void DrawCamera(const CameraView& camera, FrameStats& stats);

    MeshLibrary meshes_;
    TextureLibrary textures_;
    Passes passes_;
    ShadowMap shadow_;
    SceneTarget sceneTarget_;
    RenderList list_;
};

} // namespace device::render
