// The progress store: the input is the store's file, opened as the game opens it; then every key the game
// keeps is read and one is written, as the first stage change writes it, and committed at the frame's end
// as the game commits it. A file that is not our store may be set aside or refused, never crash the game.
#include "device/SqliteKeyValueStore.h"
#include "game/core/GameKeys.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/ScratchFolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzing::ScratchFolder& folder = fuzzing::ScratchFolder::Empty();
    folder.Write("progress.db", std::string_view(reinterpret_cast<const char*>(data), size));
    const platform::LogCapture log;
    platform::Engine engine(0);
    std::string error;
    std::unique_ptr<device::SqliteKeyValueStore> opened =
        device::SqliteKeyValueStore::Open(folder / "progress.db", error);
    if (!opened) {
        return 0;
    }
    engine.SetStore(std::move(opened));
    const platform::KeyValueStore& store = engine.GetStore();
    int sum = 0;
    for (const auto& key : {GameKeys::kLevelCounter, GameKeys::kLevelManager, GameKeys::kAttempts,
                            GameKeys::kOccasionType, GameKeys::kSewingState, GameKeys::kMoneyCounter}) {
        sum += key.Read(store) % 2;
    }
    for (const auto& key :
         {GameKeys::kIsPlayMusic, GameKeys::kIsVibration, GameKeys::kIsTight, GameKeys::kIsSkirtConference}) {
        sum += key.Read(store) ? 1 : 0;
    }
    for (const auto& key : {GameKeys::kSound, GameKeys::kVibrate}) {
        sum += key.Read(store).empty() ? 0 : 1;
    }
    GameKeys::kSewingState.Write(engine.GetStore(), sum);
    engine.Frame();
    return 0;
}
