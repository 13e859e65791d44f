/*
 * Reads a folder of model files with its palette through a catalog and a builder, then checks the
 * finished meshes: which models exist, whether their triangles are whole, and which colours and
 * targets they carry. Colours are compared as sets of exact floats, so the expected ones are first
 * converted to linear by ColourSpace. A folder that does not exist must give an empty catalog
 * rather than an error.
 */
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "device/models/ModelText.h"
#include "device/render/ColourSpace.h"
#include "device/render/MeshData.h"
#include "platform/data/Palette.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace {

using device::render::MeshData;

// The result of Find is dereferenced unchecked, so the name must be one the palette holds.
glm::vec4 Linear(const platform::Palette& palette, const char* name) {
    return device::render::ColourSpace::ToLinear(*palette.Find(name));
}

// The distinct vertex colours of a mesh.
std::set<std::vector<float>> ColoursOf(const MeshData& mesh) {
    // glm vectors have no operator<, so each colour becomes a vector of floats, which a set can
    // order; equal colours then fall together.
    std::set<std::vector<float>> colours;
    for (const auto& vertex : mesh.vertices) {
        colours.insert({vertex.colour.r, vertex.colour.g, vertex.colour.b, vertex.colour.a});
    }
    return colours;
}

// Same r, g, b, a order as in ColoursOf, or the sets would not match.
std::vector<float> Values(glm::vec4 colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}

} // namespace

// The fixture folder: two files, a model nesting one of the other file's, recoloured.
TEST(ModelLoadingTest, AFolderOfModelFilesBuildsEveryModelInItsPaletteColours) {
    const std::string root = HEMLINE_TEST_MODELS_DIR;
    const platform::Palette palette = platform::Palette::Read(root + "/palette.json");
    const device::models::ModelCatalog catalog =
        device::models::ModelCatalog::ReadFolder(root + "/models", palette);
    const std::map<std::string, MeshData> meshes = device::models::ModelBuilder(catalog, palette).BuildAll();

    std::set<std::string> names;
    for (const auto& [name, mesh] : meshes) {
        names.insert(name);
        EXPECT_FALSE(mesh.vertices.empty()) << name;
        EXPECT_EQ(mesh.indices.size() % 3, 0U) << name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"face", "spool", "spool_blue", "stool"}));
    // Colours are linear, one a part.
    EXPECT_EQ(ColoursOf(meshes.at("spool")), (std::set<std::vector<float>>{Values(Linear(palette, "white")),
                                                                           Values(Linear(palette, "rose"))}));
    EXPECT_EQ(
        ColoursOf(meshes.at("spool_blue")),
        (std::set<std::vector<float>>{Values(Linear(palette, "white")), Values(Linear(palette, "sky"))}))
        << "the nested spool's rose thread is swapped for sky";
    // Swapping a colour must leave the geometry alone, so both spools have the same number of
    // vertices.
    EXPECT_EQ(meshes.at("spool_blue").vertices.size(), meshes.at("spool").vertices.size());
    EXPECT_EQ(meshes.at("face").targets.size(), 2U) << "smile and blink";
    EXPECT_TRUE(meshes.at("stool").targets.empty());
}

TEST(ModelLoadingTest, AMissingFolderHoldsNoModels) {
    const device::models::ModelCatalog catalog =
        device::models::ModelCatalog::ReadFolder("/nonexistent/models", testing_support::ModelPalette());
    EXPECT_TRUE(catalog.Models().empty());
}
