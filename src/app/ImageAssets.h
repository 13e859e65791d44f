// ImageAssets: the game's generated pictures (assets/images) handed to a renderer: the textures its meshes
// and lines name and the UI's sprite atlas. Painted once, at start-up; a headless run never asks.
#pragma once

namespace device::render {
class Renderer;
}

namespace app {

class ImageAssets {
public:
    // Needs the renderer's context current. Throws platform::SceneFileError for a broken image file.
    static void Attach(device::render::Renderer& renderer);
};

} // namespace app
