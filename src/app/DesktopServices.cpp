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
    auto store = device::SqliteKeyValueStore::Open(path, error);
    if (!store) {
        if (!options.storePath.empty()) {
            std::cerr << "hemline: " << error << "\n";
            return false;
        }
        platform::Log::Error(error + "; this run keeps its progress in memory only.");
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
