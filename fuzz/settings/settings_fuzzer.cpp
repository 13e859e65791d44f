// The settings: the input is the settings asset (resources/GameSettings.json), found among the resources
// as the game finds it on first use, and every value the game reads of it asked for. A broken file may
// only end in SceneFileError.
#include "game/GameTypes.h"
#include "game/services/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneFileError.h"
#include "platform/engine/Engine.h"
#include "support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ScratchFolder& folder = fuzzing::ScratchFolder::Empty();
    folder.Write("resources/GameSettings.json", std::string_view(reinterpret_cast<const char*>(data), size));
    const platform::LogCapture log;
    TARSEL::GameSettings::ResetForTests();
    platform::Resources::SetRoot(folder / "resources");
    try {
        // The notification is drawn with the running engine's generator.
        const platform::Engine engine(0);
        platform::Resources::LoadAll<TARSEL::GameSettings>();
        const std::shared_ptr<TARSEL::GameSettings> settings = TARSEL::GameSettings::Instance();
        settings->ShareImageName();
        settings->GoogleMobileAdsInterstitialAdUnitId();
        settings->GoogleMobileAdsRewardedAdUnitId();
        settings->GoogleMobileAdsBannerAdUnitId();
        settings->IronSourceAppKey();
        if (!settings->notifications.empty()) {
            settings->GetRandomNotification();
        }
    } catch (const platform::SceneFileError&) {
        // The one way a broken file may end.
    }
    TARSEL::GameSettings::ResetForTests();
    return 0;
}
