// The game's own models: every file of assets/models loads and builds, and every mesh the shop scene
// draws is a built-in shape or one of them.
#include "app/Assets.h"
#include "app/GameData.h"
#include "device/models/ModelBuilder.h"
#include "device/models/ModelCatalog.h"
#include "device/render/ProceduralMeshes.h"
#include "game/GameTypes.h"
#include "platform/animation/SkinnedMesh.h"
#include "platform/data/Palette.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

struct Shipped {
    device::models::ModelCatalog catalog;
    std::map<std::string, device::render::MeshData> meshes;
};

// Read and built once; a broken file fails the test with its message.
Shipped Build(std::string& fault) {
    Shipped shipped;
    try {
        const std::string root = app::Assets::Root();
        const platform::Palette palette = platform::Palette::Read(root + "/palette.json");
        shipped.catalog = device::models::ModelCatalog::ReadFolder(root + "/models", palette);
        shipped.meshes = device::models::ModelBuilder(shipped.catalog, palette).BuildAll();
    } catch (const platform::SceneFileError& e) {
        fault = e.what();
    }
    return shipped;
}

} // namespace

TEST(ShippedModelsTest, EveryModelFileLoadsAndBuilds) {
    std::string fault;
    const Shipped shipped = Build(fault);
    ASSERT_EQ(fault, "");
    EXPECT_FALSE(shipped.meshes.empty());
    for (const auto& [name, mesh] : shipped.meshes) {
        EXPECT_FALSE(mesh.indices.empty()) << name << " has triangles";
    }
}

TEST(ShippedModelsTest, EveryMeshTheShopDrawsIsABuiltInShapeOrAModel) {
    std::string fault;
    const Shipped shipped = Build(fault);
    ASSERT_EQ(fault, "");
    RegisterGameTypes();
    platform::Engine engine{7};
    app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
    const platform::Scene& scene = engine.ActiveScene();
    // Every mesh named, with the first object that names it.
    std::map<std::string, std::string> named;
    for (const platform::MeshRenderer* renderer : scene.FindObjectsOfType<platform::MeshRenderer>(true)) {
        named.emplace(renderer->mesh, renderer->GetGameObject().Name());
    }
    std::map<std::string, const platform::SkinnedMesh*> skinned;
    for (const platform::SkinnedMesh* skin : scene.FindObjectsOfType<platform::SkinnedMesh>(true)) {
        named.emplace(skin->mesh, skin->GetGameObject().Name());
        skinned.emplace(skin->mesh, skin);
    }
    std::string missing;
    for (const auto& [mesh, object] : named) {
        if (!device::render::ProceduralMeshes::Build(mesh) && !shipped.meshes.contains(mesh)) {
            missing += "\n  '" + mesh + "' (drawn by " + object + ")";
        }
    }
    EXPECT_EQ(missing, "") << "meshes that are neither a built-in shape nor a model";
    // A face's weights move its model's blend shapes: each one the scene counts is there.
    for (const auto& [mesh, skin] : skinned) {
        if (const auto found = shipped.meshes.find(mesh); found != shipped.meshes.end()) {
            EXPECT_LE(skin->BlendShapeCount(), static_cast<int>(found->second.targets.size()))
                << mesh << " (on " << skin->GetGameObject().Name()
                << ") has fewer blend shapes than the scene counts";
        }
    }
}
