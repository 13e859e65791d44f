// ShippedShop: the game's own shop scene, loaded from the assets as the game starts it (its settings,
// its sounds, the scene and its includes), over a store the caller gives, for benchmarks that drive it
// frame by frame.
#pragma once

#include "platform/data/KeyValueStore.h"
#include "platform/data/SceneFile.h"
#include "platform/engine/Engine.h"

#include <memory>
#include <optional>
#include <string>

namespace bench {

class ShippedShop {
public:
    // The run's seed, as the trace checks use.
    static constexpr std::uint32_t kSeed = 7;

    // Loads the shop over `store`; throws SceneFileError when an asset is broken.
    explicit ShippedShop(std::unique_ptr<platform::KeyValueStore> store);
    // A store in which an earlier session has left the game at `stage` of an order for `occasion`.
    static std::unique_ptr<platform::KeyValueStore> StoreAt(int stage, int occasion);

    platform::Engine& Engine() { return engine_; }
    // The scene read from its file: loading it again is the game's reload.
    const platform::SceneFile& File() const { return *file_; }
    void Reload();

private:
    platform::Engine engine_{kSeed};
    std::optional<platform::SceneFile> file_;
};

} // namespace bench
