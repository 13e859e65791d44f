/*
 * Reads the model files with the palette, builds them into meshes and adds each one to the mesh
 * library under its name.
 */
#include "app/ModelMeshes.h"

#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "device/render/MeshLibrary.h"
#include "platform/data/DataFiles.h"
#include "platform/data/Palette.h"

namespace app {

void ModelMeshes::AddTo(device::render::MeshLibrary& meshes, const std::string& assetsRoot) {
    const std::string folder = assetsRoot + "/models";
    // Without a models folder the call returns quietly, before palette.json is read, and the
    // library stays as it was.
    if (!platform::DataFiles::IsFolder(folder)) {
        return;
    }
    const platform::Palette palette = platform::Palette::Read(assetsRoot + "/palette.json");
    const device::models::ModelCatalog catalog = device::models::ModelCatalog::ReadFolder(folder, palette);
    for (auto& [name, mesh] : device::models::ModelBuilder(catalog, palette).BuildAll()) {
        meshes.Add(name, std::move(mesh));
    }
}

} // namespace app
