/*
 * Resolves mesh names in order: a mesh already made, then a procedural shape built on first use,
 * then the shared placeholder. Names that fail are remembered, so the build is not tried again for
 * them.
 */
#include "device/render/MeshLibrary.h"

#include "device/render/ProceduralMeshes.h"

namespace device::render {

void MeshLibrary::Add(const std::string& name, MeshData data) {
    // Replacing an entry destroys the old GpuMesh, so references that Find gave to it end here.
    meshes_[name] = std::make_unique<GpuMesh>(std::move(data), made_++);
    if (const auto found = missing_.find(name); found != missing_.end()) {
        missing_.erase(found);
    }
}

GpuMesh& MeshLibrary::Find(const std::string& name, std::string_view objectName) {
    if (const auto found = meshes_.find(name); found != meshes_.end()) {
        return *found->second;
    }
    if (!missing_.contains(name)) {
        if (auto shape = ProceduralMeshes::Build(name)) {
            return *meshes_.emplace(name, std::make_unique<GpuMesh>(std::move(*shape), made_++))
                        .first->second;
        }
        missing_.insert(name);
    }
    warnings_.Warn(name, objectName);
    return Placeholder();
}

GpuMesh& MeshLibrary::Placeholder() {
    if (!placeholder_) {
        placeholder_ = std::make_unique<GpuMesh>(ProceduralMeshes::Placeholder(), made_++);
    }
    return *placeholder_;
}

} // namespace device::render
