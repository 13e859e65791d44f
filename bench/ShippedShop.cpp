#include "ShippedShop.h"

#include "app/Assets.h"
#include "game/GameTypes.h"
#include "game/core/MainCamera.h"
#include "game/services/GameSettings.h"
#include "platform/audio/AudioClips.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/data/Resources.h"

namespace bench {

ShippedShop::ShippedShop(std::unique_ptr<platform::KeyValueStore> store) {
    RegisterGameTypes();
    // The camera's follow flag outlives an engine; a shop starts without it, as a fresh process does.
    MainCamera::isFollow = false;
    engine_.SetStore(std::move(store));
    platform::Resources::SetRoot(app::Assets::Root() + "/resources");
    platform::Resources::LoadAll<TARSEL::GameSettings>();
    engine_.GetAudioClips().Load(app::Assets::Root() + "/sounds/sounds.json");
    file_.emplace(platform::SceneFile::Read(app::Assets::Root() + "/scenes/shop.json"));
    const platform::SceneFile& file = *file_;
    engine_.GetSceneManager().Register(file.SceneName(),
                                       [&file](platform::Scene& scene) { file.Build(scene); });
    engine_.GetSceneManager().Load(file.SceneName());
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
