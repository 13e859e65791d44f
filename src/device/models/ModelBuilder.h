// ModelBuilder: turns checked model definitions into meshes: each part generated, shaded, painted in
// its palette colour (linear), placed by its transform and mirrored when asked; nested models built
// with their colours swapped; and every blend shape built again, its target the difference per vertex.
//
// A blend shape whose changes alter a part's vertex count or triangles throws platform::SceneFileError
// naming the model, the blend shape and the part.
//
// What a model may build is bounded, so that no models file can take the memory: its vertices (nested
// models and mirrors included), its blend shapes' vertices and all the models' vertices together. The
// shipped models have up to 12,260 vertices and 15,320 blend shape vertices each, 166,000 together.
#pragma once

#include "device/models/ModelCatalog.h"
#include "device/render/MeshData.h"
#include <cstddef>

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
    static constexpr std::size_t kMostVertices = 500'000;
    // Blend shapes × the model's vertices: each blend shape moves every vertex.
    static constexpr std::size_t kMostBlendVertices = 1'000'000;
    static constexpr std::size_t kMostVerticesTogether = 4'000'000;

    ModelBuilder(const ModelCatalog& catalog, const platform::Palette& palette);

    // The model `name` (in the catalog), with its blend shapes' targets.
    render::MeshData Build(const ModelDefinition& model) const;
    // Every model of the catalog by name.
    std::map<std::string, render::MeshData> BuildAll() const;

private:
    using Recolors = std::vector<const std::vector<std::pair<std::string, std::string>>*>;

    render::MeshData BuildParts(const ModelDefinition& model, const std::vector<ModelPart>& parts,
                                const Recolors& recolors) const;
    render::MeshData BuildPart(const ModelDefinition& model, const ModelPart& part,
                               const Recolors& recolors) const;
    // Throws when `mesh`, part of `model`, has more vertices than a model may.
    static void CheckSize(const ModelDefinition& model, const render::MeshData& mesh);
    glm::vec4 Colour(const std::string& name, const Recolors& recolors) const;

    const ModelCatalog& catalog_;
    const platform::Palette& palette_;
};

} // namespace device::models
