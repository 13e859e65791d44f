#include "device/models/ModelBuilder.h"

#include "device/models/MeshEdits.h"
#include "device/render/ColourSpace.h"
#include "platform/core/Rotation.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace device::models {
namespace {

// Shapes whose generated normals are flat, so asking for smooth ones means averaging them.
bool FlatByDefault(const ModelPart& part) {
    if (const auto* box = std::get_if<RoundedBox>(&part.shape)) {
        return box->radius <= 0.0f;
    }
    return std::holds_alternative<Extrusion>(part.shape);
}

glm::mat4 Placement(const ModelPart& part) {
    return glm::translate(glm::mat4(1.0f), part.position) *
           glm::mat4_cast(platform::Rotation::Euler(part.rotation)) * glm::scale(glm::mat4(1.0f), part.scale);
}

} // namespace

ModelBuilder::ModelBuilder(const ModelCatalog& catalog, const platform::Palette& palette)
    : catalog_(catalog), palette_(palette) {}

std::map<std::string, render::MeshData> ModelBuilder::BuildAll() const {
    std::map<std::string, render::MeshData> meshes;
    for (const auto& [name, model] : catalog_.Models()) {
        meshes.emplace(name, Build(model));
    }
    return meshes;
}

render::MeshData ModelBuilder::Build(const ModelDefinition& model) const {
    std::vector<std::size_t> counts;
    render::MeshData mesh = BuildParts(model.parts, {}, &counts);
    for (const BlendShapeDefinition& shape : model.blendShapes) {
        std::vector<std::size_t> shapeCounts;
        const render::MeshData moved = BuildParts(shape.parts, {}, &shapeCounts);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (shapeCounts[i] != counts[i]) {
                throw platform::SceneFileError(model.file + ": model \"" + model.name + "\", blend shape " +
                                               shape.label + ", part " + model.parts[i].label +
                                               ": expected the part's " + std::to_string(counts[i]) +
                                               " vertices, found " + std::to_string(shapeCounts[i]) +
                                               " (a changed field changes how it is made)");
            }
        }
        if (moved.indices != mesh.indices) {
            throw platform::SceneFileError(model.file + ": model \"" + model.name + "\", blend shape " +
                                           shape.label +
                                           ": expected the model's triangles, found others (a changed field "
                                           "changes how a part is made)");
        }
        std::vector<glm::vec3>& target = mesh.targets.emplace_back();
        target.reserve(mesh.vertices.size());
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            target.push_back(moved.vertices[v].position - mesh.vertices[v].position);
        }
    }
    return mesh;
}

render::MeshData ModelBuilder::BuildParts(const std::vector<ModelPart>& parts, const Recolors& recolors,
                                          std::vector<std::size_t>* counts) const {
    render::MeshData mesh;
    for (const ModelPart& part : parts) {
        const render::MeshData built = BuildPart(part, recolors);
        if (counts != nullptr) {
            counts->push_back(built.vertices.size());
        }
        MeshEdits::Append(mesh, built);
    }
    return mesh;
}

render::MeshData ModelBuilder::BuildPart(const ModelPart& part, const Recolors& recolors) const {
    render::MeshData mesh;
    if (const auto* nested = std::get_if<NestedModel>(&part.shape)) {
        // The nested model's own swaps first, then those of the models around it.
        Recolors inner{&nested->recolor};
        inner.insert(inner.end(), recolors.begin(), recolors.end());
        mesh = BuildParts(catalog_.Find(nested->model)->parts, inner, nullptr);
    } else {
        mesh = std::visit(
            [](const auto& shape) -> render::MeshData {
                if constexpr (std::is_same_v<std::decay_t<decltype(shape)>, NestedModel>) {
                    return {};
                } else {
                    return shape.Build();
                }
            },
            part.shape);
        MeshEdits::Paint(mesh, Colour(part.colour, recolors));
    }
    if (part.normals == ModelPart::Normals::Flat) {
        MeshEdits::MakeFlat(mesh);
    } else if (part.normals == ModelPart::Normals::Smooth && FlatByDefault(part)) {
        MeshEdits::MakeSmooth(mesh);
    }
    MeshEdits::Transform(mesh, Placement(part));
    if (part.mirror) {
        MeshEdits::Append(mesh, MeshEdits::MirroredInX(mesh));
    }
    return mesh;
}

glm::vec4 ModelBuilder::Colour(const std::string& name, const Recolors& recolors) const {
    std::string colour = name;
    for (const auto* swaps : recolors) {
        for (const auto& [from, to] : *swaps) {
            if (colour == from) {
                colour = to;
                break;
            }
        }
    }
    return render::ColourSpace::ToLinear(palette_.Find(colour).value_or(platform::colors::kWhite));
}

} // namespace device::models
