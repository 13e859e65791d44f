// The desktop's PlatformServices: an SQLite store in the player's data folder, analytics beside it, and
// xdg-open for links, and the developer password from the environment or the user's config folder.
#include "app/AnalyticsRecorder.h"
#include "app/PlatformServices.h"
#include "device/DesktopWebOpener.h"
#include "device/DeveloperPasswordSource.h"
#include "device/SqliteKeyValueStore.h"
#include "device/StoreLocation.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <iostream>

namespace app {

bool PlatformServices::OpenProgressStore(const Options& options, platform::Engine& engine) {
    std::string error;
    std::string path = options.storePath;
    if (path.empty()) {
        const auto location = device::StoreLocation::DefaultPath(error);
        if (!location) {
            platform::Log::Error("Progress store: " + error +
                                 "; this run keeps its progress in memory only.");
            return true;
        }
        path = *location;
    }
    const auto location = options.storePath.empty() ? device::SqliteKeyValueStore::Location::Default
                                                    : device::SqliteKeyValueStore::Location::Given;
    device::SqliteKeyValueStore::OpenFailure failure;
    auto store = device::SqliteKeyValueStore::Open(path, failure, location);
    if (!store) {
        // A refused store is the player's progress all the same: playing over it from memory would
        // look like a lost game, so only a location that can not be used at all falls back to memory.
        if (!options.storePath.empty() || failure.refused) {
            std::cerr << "hemline: " << failure.message << "\n";
            return false;
        }
        platform::Log::Error(failure.message + "; this run keeps its progress in memory only.");
        return true;
    }
    engine.SetStore(std::move(store));
    return true;
}

std::optional<std::string> PlatformServices::AnalyticsFile(const Options& options, std::string& error) {
    return AnalyticsRecorder::FileBeside(options.storePath, error);
}

std::unique_ptr<platform::EngineEvents> PlatformServices::MakeWebOpener() {
    return std::make_unique<device::DesktopWebOpener>();
}

std::optional<std::string> PlatformServices::DeveloperPassword() {
    return device::DeveloperPasswordSource::Read();
}

std::string PlatformServices::DeveloperPasswordHint() {
    return device::DeveloperPasswordSource::ProvisioningHint();
}

} // namespace app
