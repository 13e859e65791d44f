// MeshLibrary: the GPU meshes drawn by name, each uploaded once and shared by every object that draws it.
//
// A name is a built-in shape (ProceduralMeshes), or a mesh a model loader supplied with Add, or else it
// draws as the shared placeholder, with one warning per mesh name (naming the first object that drew
// it), so a missing model is seen but a crowd sharing one never floods the log. Needs a current context.
#pragma once

#include "device/render/GpuMesh.h"
#include "device/render/MeshData.h"
#include "device/render/MissingAssetWarnings.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace device::render {

class MeshLibrary {
public:
    // Makes `data` the mesh drawn for `name` from now on.
    void Add(const std::string& name, MeshData data);
    // The mesh to draw `name` with for the object `objectName`.
    GpuMesh& Find(const std::string& name, std::string_view objectName);

private:
    GpuMesh& Placeholder();

    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    // Names with no mesh of their own, which draw as the placeholder.
    std::set<std::string, std::less<>> missing_;
    std::unique_ptr<GpuMesh> placeholder_;
    // Meshes made so far, which numbers each mesh's draw order.
    unsigned made_ = 0;
    MissingAssetWarnings warnings_{"mesh", "drawing a placeholder", MissingAssetWarnings::Once::PerName};
};

} // namespace device::render
