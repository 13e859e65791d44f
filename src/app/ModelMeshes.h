// ModelMeshes: the game's models (assets/models) built and handed to a renderer, once, as a run that
// draws starts; a run without pictures builds none.
#pragma once

#include <string>

namespace device::render {
class MeshLibrary;
}

namespace app {

class ModelMeshes {
public:
    // Every model under `assetsRoot` (models/*.json, in palette.json's colours) added to `meshes`.
    // Throws platform::SceneFileError naming the broken file, model, part and field.
    static void AddTo(device::render::MeshLibrary& meshes, const std::string& assetsRoot);
};

} // namespace app
