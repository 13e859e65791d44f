/*
 * Builds the mesh of each model in a checked catalog. Build makes the parts one by one and joins
 * them. BuildPart either generates a shape or goes down through BuildParts into a nested model,
 * then shades, places and mirrors the result. Blend shapes come last, since their targets are
 * measured against the finished parts and their places in the joined mesh. Vertex counts are
 * checked as meshes grow, and the first one over a bound throws.
 */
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
        // A box with any rounding comes with its own normals, so averaging is left to the sharp
        // one.
        return box->radius <= 0.0f;
    }
    return std::holds_alternative<Extrusion>(part.shape);
}

glm::mat4 Placement(const ModelPart& part) {
    // Read from right to left: the part is scaled along its own axes, then turned, then moved, so
    // its position is neither scaled nor turned.
    return glm::translate(glm::mat4(1.0f), part.position) *
           glm::mat4_cast(platform::Rotation::Euler(part.rotation)) * glm::scale(glm::mat4(1.0f), part.scale);
}

} // namespace

ModelBuilder::ModelBuilder(const ModelCatalog& catalog, const platform::Palette& palette)
    : catalog_(catalog), palette_(palette) {}

std::map<std::string, render::MeshData> ModelBuilder::BuildAll() const {
    std::map<std::string, render::MeshData> meshes;
    std::size_t together = 0;
    for (const auto& [name, model] : catalog_.Models()) {
        // Counted after each model, so building stops at the one that crosses the bound, and the
        // message names that one.
        together += meshes.emplace(name, Build(model)).first->second.vertices.size();
        if (together > kMostVerticesTogether) {
            throw platform::SceneFileError(
                model.file + ": model \"" + model.name + "\": takes the models past " +
                std::to_string(kMostVerticesTogether) + " vertices, the most they may have together");
        }
    }
    return meshes;
}

void ModelBuilder::CheckSize(const ModelDefinition& model, const render::MeshData& mesh) {
    // Exactly 500,000 vertices still pass.
    if (mesh.vertices.size() > kMostVertices) {
        throw platform::SceneFileError(model.file + ": model \"" + model.name + "\": more than " +
                                       std::to_string(kMostVertices) +
                                       " vertices, the most a model may have");
    }
}

render::MeshData ModelBuilder::Build(const ModelDefinition& model) const {
    // Each part on its own first, so a blend shape builds again only the parts it changes.
    std::vector<render::MeshData> parts;
    std::vector<std::size_t> firstVertex;
    render::MeshData mesh;
    for (const ModelPart& part : model.parts) {
        parts.push_back(BuildPart(model, part, {}));
        // Noted before the part is joined, so that vertex v of this part is vertex `firstVertex` +
        // v of the model.
        firstVertex.push_back(mesh.vertices.size());
        MeshEdits::Append(mesh, parts.back());
        CheckSize(model, mesh);
    }
    // Checked before a target is allocated. A model of 50,000 vertices may have 20 blend shapes
    // (1,000,000 in all), but not 21.
    if (model.blendShapes.size() * mesh.vertices.size() > kMostBlendVertices) {
        throw platform::SceneFileError(
            model.file + ": model \"" + model.name + "\": " + std::to_string(model.blendShapes.size()) +
            " blend shapes of " + std::to_string(mesh.vertices.size()) + " vertices each, more than the " +
            std::to_string(kMostBlendVertices) + " blend shape vertices a model may have");
    }
    for (const BlendShapeDefinition& shape : model.blendShapes) {
        // Each target spans the whole model and starts at zero, so parts the blend shape leaves
        // alone do not move.
        std::vector<glm::vec3>& target = mesh.targets.emplace_back(mesh.vertices.size(), glm::vec3(0.0f));
        for (std::size_t k = 0; k < shape.changed.size(); ++k) {
            const std::size_t index = shape.changed[k];
            const render::MeshData& before = parts[index];
            const render::MeshData after = BuildPart(model, shape.parts[k], {});
            const std::string where = model.file + ": model \"" + model.name + "\", blend shape " +
                                      shape.label + ", part " + model.parts[index].label + ": ";
            // Differences are taken vertex by vertex, so the counts must agree first. If a lathe's
            // end moves off the axis, for example, it gains a cap: 26 more vertices at 24 segments
            // over a whole turn.
            if (after.vertices.size() != before.vertices.size()) {
                throw platform::SceneFileError(where + "expected the part's " +
                                               std::to_string(before.vertices.size()) + " vertices, found " +
                                               std::to_string(after.vertices.size()) +
                                               " (a changed field changes how it is made)");
            }
            // Equal counts are not enough: a scale changed from 1 to -1 on one axis flips every
            // triangle in Transform.
            if (after.indices != before.indices) {
                throw platform::SceneFileError(
                    where +
                    "expected the part's triangles, found others (a changed field changes how it is made)");
            }
            for (std::size_t v = 0; v < before.vertices.size(); ++v) {
                target[firstVertex[index] + v] += after.vertices[v].position - before.vertices[v].position;
            }
        }
    }
    return mesh;
}

render::MeshData ModelBuilder::BuildParts(const ModelDefinition& model, const std::vector<ModelPart>& parts,
                                          const Recolors& recolors) const {
    render::MeshData mesh;
    for (const ModelPart& part : parts) {
        MeshEdits::Append(mesh, BuildPart(model, part, recolors));
        // Checked as it grows: nested models holding others many times over multiply their vertices.
        CheckSize(model, mesh);
    }
    return mesh;
}

render::MeshData ModelBuilder::BuildPart(const ModelDefinition& model, const ModelPart& part,
                                         const Recolors& recolors) const {
    render::MeshData mesh;
    if (const auto* nested = std::get_if<NestedModel>(&part.shape)) {
        // The nested model's own swaps first, then those of the models around it.
        Recolors inner{&nested->recolor};
        inner.insert(inner.end(), recolors.begin(), recolors.end());
        // `model` stays the outermost one, so its name is in the message when nested parts grow
        // too large. Find gives null for an unknown name, so the catalog must have passed its
        // Check. Just the nested model's parts are used, not its blend shapes.
        mesh = BuildParts(model, catalog_.Find(nested->model)->parts, inner);
    } else {
        // std::visit must handle every alternative, so NestedModel has a branch here although the
        // test above has dealt with it.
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
    // Normals are settled before placing, so Transform carries them along with the scale and
    // rotation.
    if (part.normals == ModelPart::Normals::Flat) {
        MeshEdits::MakeFlat(mesh);
    } else if (part.normals == ModelPart::Normals::Smooth && FlatByDefault(part)) {
        MeshEdits::MakeSmooth(mesh);
    }
    MeshEdits::Transform(mesh, Placement(part));
    CheckSize(model, mesh);
    if (part.mirror) {
        // Mirrored after placing, so the copy lies across x = 0 of the model and not of the part:
        // one at x = 0.2 gets its twin at x = -0.2.
        MeshEdits::Append(mesh, MeshEdits::MirroredInX(mesh));
        CheckSize(model, mesh);
    }
    return mesh;
}

glm::vec4 ModelBuilder::Colour(const std::string& name, const Recolors& recolors) const {
    std::string colour = name;
    for (const auto* swaps : recolors) {
        // Each list swaps a colour at most once, so a list with rose to sky and sky to rose
        // exchanges the two. The next list starts from the result: rose to sky inside and sky to
        // mint around it give mint.
        for (const auto& [from, to] : *swaps) {
            if (colour == from) {
                colour = to;
                break;
            }
        }
    }
    // A name the palette lacks comes out white.
    return render::ColourSpace::ToLinear(palette_.Find(colour).value_or(platform::colors::kWhite));
}

} // namespace device::models
