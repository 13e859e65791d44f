#include "ShippedShop.h"

#include "app/Assets.h"
#include "app/GameData.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "platform/data/MemoryKeyValueStore.h"

namespace bench {

ShippedShop::ShippedShop(std::unique_ptr<platform::KeyValueStore> store) {
    RegisterGameTypes();
    // The camera's follow flag outlives an engine; a shop starts without it, as a fresh process does.
    MainCamera::isFollow = false;
    engine_.SetStore(std::move(store));
    file_.emplace(app::GameData::Load(engine_, app::Assets::Root() + "/scenes/shop.json"));
}

std::unique_ptr<platform::KeyValueStore> ShippedShop::StoreAt(int stage, int occasion) {
    auto store = std::make_unique<platform::MemoryKeyValueStore>();
    store->SetInt("SewingState", stage);
    store->SetInt("OccasionType", occasion);
    return store;
}

void ShippedShop::Reload() {
    engine_.GetSceneManager().Load(file_->SceneName());
}

} // namespace bench
