// GameKeys: every key the game keeps in the player's store, each declared once with the exact name it
// is stored under, its kind and the value a fresh install reads.
//
// The names are those players' stores already hold: renaming one loses that progress.
#pragma once

#include "game/core/StoredKey.h"

#include <array>
#include <string>
#include <string_view>

class GameKeys {
public:
    // The level number the player sees and analytics report: one more for every stage finished.
    static constexpr StoredKey<int> kLevelCounter{"LevelCounter", 1};
    // Levels completed through GameManager::LevelCompleted, wrapping at the number of stages.
    static constexpr StoredKey<int> kLevelManager{"LevelManager", 0};
    // Failed tries at the current level, reported with its analytics events; cleared when it completes.
    static constexpr StoredKey<int> kAttempts{"attempts", 0};
    // The current order's occasion, an OccasionType value.
    static constexpr StoredKey<int> kOccasionType{"OccasionType", 0};
    // The current order's stage, a SewingState value.
    static constexpr StoredKey<int> kSewingState{"SewingState", 0};
    // The player's money.
    static constexpr StoredKey<int> kMoneyCounter{"moneyCounter", 0};
    // The audio manager's music and vibration switches; both start on.
    static constexpr StoredKey<bool> kIsPlayMusic{"IsPlayMusic", true};
    static constexpr StoredKey<bool> kIsVibration{"IsVibration", true};
    // Whether the current order's measurement ended on anything but perfect; cleared as it starts.
    static constexpr StoredKey<bool> kIsTight{"IsTight", false};
    // Whether the conference customer was given the skirt; once set, it stays set.
    static constexpr StoredKey<bool> kIsSkirtConference{"IsSkirtConference", false};
    // The settings menu's sound and vibration states as "True" or "False"; written, never read back.
    static constexpr StoredKey<std::string> kSound{"Sound", ""};
    static constexpr StoredKey<std::string> kVibrate{"Vibrate", ""};

    // An unlockable item's progress in percent (0 to 100), stored under the item's own name. The key
    // views the name, so it is made for one use while the item lives.
    static constexpr StoredKey<int> ItemProgress(std::string_view itemName) { return {itemName, 0}; }

    // The progress keys of fixed name, in the order a run's summary lists them (the settings echoes are
    // not progress, and items are named by the scene).
    static constexpr std::array<std::string_view, 10> kProgressNames{
        kLevelCounter.Name(), kSewingState.Name(),      kOccasionType.Name(), kAttempts.Name(),
        kLevelManager.Name(), kMoneyCounter.Name(),     kIsPlayMusic.Name(),  kIsVibration.Name(),
        kIsTight.Name(),      kIsSkirtConference.Name()};
};
