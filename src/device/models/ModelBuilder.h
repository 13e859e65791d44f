// ModelBuilder: turns checked model definitions into meshes: each part generated, shaded, painted in
// its palette colour (linear), placed by its transform and mirrored when asked; nested models built
// with their colours swapped; and every blend shape built again, its target the difference per vertex.
//
// A blend shape whose changes alter a part's vertex count or triangles throws platform::SceneFileError
// naming the model, the blend shape and the part.
#pragma once

#include "device/models/ModelCatalog.h"
#include "device/render/MeshData.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Palette;
}

namespace device::models {

class ModelBuilder {
public:
    ModelBuilder(const ModelCatalog& catalog, const platform::Palette& palette);

    // The model `name` (in the catalog), with its blend shapes' targets.
    render::MeshData Build(const ModelDefinition& model) const;
    // Every model of the catalog by name.
    std::map<std::string, render::MeshData> BuildAll() const;

private:
    using Recolors = std::vector<const std::vector<std::pair<std::string, std::string>>*>;

    render::MeshData BuildParts(const std::vector<ModelPart>& parts, const Recolors& recolors) const;
    render::MeshData BuildPart(const ModelPart& part, const Recolors& recolors) const;
    glm::vec4 Colour(const std::string& name, const Recolors& recolors) const;

    const ModelCatalog& catalog_;
    const platform::Palette& palette_;
};

} // namespace device::models
