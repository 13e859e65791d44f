// Renderer: draws a scene as its components describe it, on any OpenGL ES 3 / WebGL 2 context: the 3D
// view of its cameras, then the UI over it. It knows no game type; it reads the scene once per frame.
#pragma once

#include "device/render/FrameStats.h"
#include "device/render/RenderTarget.h"
#include "device/render/SceneRenderer.h"
#include "device/render/UiRenderer.h"

#include <memory>
#include <string>

namespace platform {
class Scene;
}

namespace device::render {

struct RendererOptions {
    // The UI's TrueType font.
    std::string fontPath;
    // Its atlas as the build baked it, read instead of baking the font at start-up; empty bakes the font.
    std::string atlasPath;
    // Samples per pixel of the 3D view; 0 draws its edges aliased.
    int multisamples = SceneRenderer::kDefaultMultisamples;

    // For a window on the current context: no multisampling on a software rasteriser (Mesa's llvmpipe
    // and the like), where it triples the raster work of every frame and costs the frame rate; pictures
    // keep the default, since their cost is paid once.
    static RendererOptions ForWindow(std::string fontPath, std::string atlasPath);
    // The same, for a context whose renderer is named `rendererName` (a browser hides it from
    // glGetString and tells it only through WEBGL_debug_renderer_info).
    static RendererOptions ForRenderer(std::string fontPath, std::string atlasPath,
                                       const std::string& rendererName);
};

class Renderer {
    // Lets Create build the object with make_unique while nobody else can.
    struct Token {
        explicit Token() = default;
    };

public:
    // Needs a current OpenGL ES 3 context; null with `error` set when the GPU programs can not be made.
    static std::unique_ptr<Renderer> Create(const RendererOptions& options, std::string& error);

    Renderer(Token token, std::unique_ptr<SceneRenderer> scene, std::unique_ptr<UiRenderer> ui);

    // Where meshes and lines find their textures, and the UI its sprites, from now on; null for none.
    void SetTextures(std::unique_ptr<TextureSource> textures);
    void SetSprites(std::unique_ptr<UiSpriteSource> sprites);

    // One frame of `scene` into `target`.
    void Draw(platform::Scene& scene, const RenderTarget& target);
    // The meshes drawn by name, for the models built at start-up (MeshLibrary::Add).
    MeshLibrary& Meshes() { return scene_->Meshes(); }
    // What the last frame cost.
    const FrameStats& Stats() const { return stats_; }

private:
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    FrameStats stats_;
};

} // namespace device::render
