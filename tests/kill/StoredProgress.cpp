/*
 * Reads four related values from a store and checks them against each other. LevelCounter is taken
 * as the truth: the stage, the occasion and the least money are derived from it, and the other
 * three values are compared with those. Every mismatch becomes one sentence, so a single check can
 * report several.
 */
#include "kill/StoredProgress.h"

#include "device/SqliteKeyValueStore.h"
#include "game/core/GameKeys.h"
#include "kill/GameRules.h"

namespace kill_test {
namespace {

template <typename Key>
int ReadRaw(const platform::KeyValueStore& store, const Key& key) {
    // The raw value, so a value the game would correct as it reads is still seen as stored.
    return store.GetInt(std::string(key.Name()), key.FreshDefault());
}

} // namespace

// `aside` is assigned only once the store has opened; on failure it keeps whatever the caller had
// in it.
std::optional<StoredProgress> StoredProgress::Read(const std::string& path, std::string& aside,
                                                   std::string& error) {
    const auto store = device::SqliteKeyValueStore::Open(path, error);
    if (!store) {
        return std::nullopt;
    }
    aside = store->MovedAsidePath();
    return StoredProgress{.levelCounter = ReadRaw(*store, GameKeys::kLevelCounter),
                          .sewingState = ReadRaw(*store, GameKeys::kSewingState),
                          .occasionType = ReadRaw(*store, GameKeys::kOccasionType),
                          .moneyCounter = ReadRaw(*store, GameKeys::kMoneyCounter)};
}

std::vector<std::string> StoredProgress::Inconsistencies() const {
    std::vector<std::string> found;
    const int done = StagesDone();
    // A LevelCounter of 0 gives done = -1, and a negative count has no meaningful stage or
    // occasion, so the remaining checks are skipped.
    if (done < 0) {
        found.push_back("LevelCounter " + std::to_string(levelCounter) + " is below the first level");
        return found;
    }
    const std::string because = "LevelCounter " + std::to_string(levelCounter) + " (" + std::to_string(done) +
                                " stages done) puts the order at ";
    const int stage = done % GameRules::kStages;
    if (sewingState != stage) {
        found.push_back("SewingState is " + std::to_string(sewingState) + ", but " + because + "stage " +
                        std::to_string(stage) + ": one action split across the store");
    }
    // Division comes first: whole orders finished, then wrapped to the rotation. With done equal
    // to kStages the stage is back at 0 and one order is finished; with one stage fewer, no order
    // is.
    const int occasion = done / GameRules::kStages % GameRules::kOccasionsInRotation;
    if (occasionType != occasion) {
        found.push_back("OccasionType is " + std::to_string(occasionType) + ", but " + because + "occasion " +
                        std::to_string(occasion) + ": one action split across the store");
    }
    if (moneyCounter % GameRules::kReward != 0) {
        found.push_back("moneyCounter " + std::to_string(moneyCounter) + " is not a whole number of rewards");
    }
    // Only a lower bound, since a replayed stage is paid twice. The cast makes the product a long.
    const long earned = static_cast<long>(done) * GameRules::kReward;
    if (moneyCounter < earned) {
        found.push_back("moneyCounter " + std::to_string(moneyCounter) + " is less than the " +
                        std::to_string(earned) + " the " + std::to_string(done) + " stages done paid");
    }
    return found;
}

std::string StoredProgress::Describe() const {
    return "LevelCounter " + std::to_string(levelCounter) + ", SewingState " + std::to_string(sewingState) +
           ", OccasionType " + std::to_string(occasionType) + ", moneyCounter " +
           std::to_string(moneyCounter);
}

} // namespace kill_test
