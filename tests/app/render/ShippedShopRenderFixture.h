// ShippedShopRenderFixture: the shipped shop drawn as the game draws it, with its models and textures, at the
// phone size the game is laid out for, started at the stage a player's store holds.
#pragma once

#include "app/Assets.h"
#include "app/GameData.h"
#include "app/ModelMeshes.h"
#include "device/images/ImageLibrary.h"
#include "device/images/ImageTextureSource.h"
#include "device/render/RenderFixture.h"
#include "game/GameTypes.h"
#include "game/core/GameKeys.h"
#include "game/core/MainCamera.h"
#include "platform/data/MemoryKeyValueStore.h"

#include <memory>
#include <string>

namespace testing_support {

class ShippedShopRenderFixture : public RenderFixture {
protected:
    explicit ShippedShopRenderFixture(glm::ivec2 size = {540, 960}) : RenderFixture(size) {}

    static void SetUpTestSuite() { RegisterGameTypes(); }

    void SetUp() override {
        RenderFixture::SetUp();
        const std::string root = app::Assets::Root();
        app::ModelMeshes::AddTo(Renderer().Meshes(), root);
        Renderer().Textures().SetSource(std::make_unique<device::images::ImageTextureSource>(
            device::images::ImageLibrary::Load(root + "/images", root + "/palette.json")));
    }

    // Starts the shop at `stage` of an order for `occasion`, as a store left by an earlier session would.
    void LoadAt(int stage, int occasion) {
        MainCamera::isFollow = false;
        auto store = std::make_unique<platform::MemoryKeyValueStore>();
        GameKeys::kSewingState.Write(*store, stage);
        GameKeys::kOccasionType.Write(*store, occasion);
        engine.SetStore(std::move(store));
        app::GameData::Load(engine, app::Assets::Root() + "/scenes/shop.json");
    }
};

} // namespace testing_support
