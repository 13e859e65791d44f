/*
 * Checks the game's stored keys against one table that gives each listed key's literal name, its
 * fresh value, a differing value and its place in the summary. The keys have different value
 * types, so rows hold them in variants, and small helpers visit the variant to call the typed key
 * inside. One test reads from an untouched store, one writes and reads back both through the key
 * and by literal name, and the last compares the flagged rows with the summary's names. A key is
 * covered only if it has a row, and the order of the flagged rows matters.
 */
#include "game/core/GameKeys.h"
#include "platform/data/KeyValueStore.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using AnyKey = std::variant<StoredKey<int>, StoredKey<bool>, StoredKey<std::string>>;
using Value = std::variant<int, bool, std::string>;

// One stored key: its name spelt out here (so a renamed key fails), the value a fresh install reads, a
// value other than that one, and whether a run's summary lists it.
struct KeyRow {
    const char* name;
    AnyKey key;
    // Both values must hold the key's own type: variants holding different types compare unequal,
    // so 0 does not equal false, and Write() throws when the type of other does not fit.
    Value fresh;
    Value other;
    bool inSummary = false;
};

const std::vector<KeyRow>& Rows() {
    // The flagged rows stand in the order of GameKeys::kProgressNames, which the last test relies
    // on. Strings are built explicitly, which leaves no doubt that the variant holds text and not
    // a bool.
    static const std::vector<KeyRow> rows = {
        {.name = "LevelCounter", .key = GameKeys::kLevelCounter, .fresh = 1, .other = 7, .inSummary = true},
        {.name = "SewingState", .key = GameKeys::kSewingState, .fresh = 0, .other = 3, .inSummary = true},
        {.name = "OccasionType", .key = GameKeys::kOccasionType, .fresh = 0, .other = 2, .inSummary = true},
        {.name = "attempts", .key = GameKeys::kAttempts, .fresh = 0, .other = 4, .inSummary = true},
        {.name = "LevelManager", .key = GameKeys::kLevelManager, .fresh = 0, .other = 3, .inSummary = true},
        {.name = "moneyCounter", .key = GameKeys::kMoneyCounter, .fresh = 0, .other = 900, .inSummary = true},
        {.name = "IsPlayMusic",
         .key = GameKeys::kIsPlayMusic,
         .fresh = true,
         .other = false,
         .inSummary = true},
        {.name = "IsVibration",
         .key = GameKeys::kIsVibration,
         .fresh = true,
         .other = false,
         .inSummary = true},
        {.name = "IsTight", .key = GameKeys::kIsTight, .fresh = false, .other = true, .inSummary = true},
        {.name = "IsSkirtConference",
         .key = GameKeys::kIsSkirtConference,
         .fresh = false,
         .other = true,
         .inSummary = true},
        {.name = "Sound", .key = GameKeys::kSound, .fresh = std::string(), .other = std::string("True")},
        {.name = "Vibrate", .key = GameKeys::kVibrate, .fresh = std::string(), .other = std::string("False")},
        {.name = "Scissors", .key = GameKeys::ItemProgress("Scissors"), .fresh = 0, .other = 40},
    };
    return rows;
}

std::string_view NameOf(const AnyKey& key) {
    return std::visit([](const auto& k) { return k.Name(); }, key);
}

// std::visit needs one return type for all alternatives, so each typed result is wrapped in a
// Value.
Value Read(const AnyKey& key, const platform::KeyValueStore& store) {
    return std::visit([&store](const auto& k) { return Value(k.Read(store)); }, key);
}

Value FreshDefault(const AnyKey& key) {
    return std::visit(
        [](const auto& k) {
            // Value holds a std::string and does not convert from a string_view by itself, so a
            // text default is copied into a string first.
            if constexpr (std::is_same_v<decltype(k.FreshDefault()), std::string_view>) {
                return Value(std::string(k.FreshDefault()));
            } else {
                return Value(k.FreshDefault());
            }
        },
        key);
}

void Write(const AnyKey& key, platform::KeyValueStore& store, const Value& value) {
    std::visit(
        [&store, &value](const auto& k) {
            using T = std::remove_cvref_t<decltype(k.Read(store))>;
            // T is the type the key reads back, stripped of const and reference. std::get throws
            // if the value holds another type, so a wrong row fails instead of being converted.
            k.Write(store, std::get<T>(value));
        },
        key);
}

// The value as the store holds it under the literal name: booleans are the integers 1 and 0.
Value RawRead(const char* name, const Value& like, const platform::KeyValueStore& store) {
    // Only the type of like matters here: it chooses which getter to use. The fallback text
    // differs from an empty string, so a missing key is not taken for a stored empty one.
    if (std::holds_alternative<std::string>(like)) {
        return store.GetString(name, "<absent>");
    }
    const int stored = store.GetInt(name, -99);
    // Only 0 and 1 become booleans. A stored 5, or the -99 of a missing key, stays an int and so
    // never equals the expected bool.
    if (std::holds_alternative<bool>(like) && (stored == 0 || stored == 1)) {
        return stored == 1;
    }
    return stored;
}

} // namespace

TEST(GameKeysTest, EveryKeyHasItsShippedNameAndReadsItsFreshDefaultFromAFreshInstall) {
    platform::Engine engine;
    const platform::KeyValueStore& store = engine.GetStore();
    for (const KeyRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NameOf(row.key), row.name);
        EXPECT_EQ(FreshDefault(row.key), row.fresh);
        // Shows that the value read next is the key's default and not something already in the
        // store.
        EXPECT_FALSE(std::visit([&store](const auto& k) { return k.IsStored(store); }, row.key));
        EXPECT_EQ(Read(row.key, store), row.fresh);
    }
}

TEST(GameKeysTest, AWriteIsStoredUnderTheShippedNameInItsStoredFormAndReadsBack) {
    platform::Engine engine;
    platform::KeyValueStore& store = engine.GetStore();
    for (const KeyRow& row : Rows()) {
        SCOPED_TRACE(row.name);
        // If the two values were equal, reading back would succeed even when the write did
        // nothing.
        ASSERT_NE(row.other, row.fresh);
        Write(row.key, store, row.other);
        EXPECT_TRUE(store.HasKey(row.name));
        EXPECT_EQ(RawRead(row.name, row.other, store), row.other);
        EXPECT_EQ(Read(row.key, store), row.other);
    }
}

TEST(GameKeysTest, TheSummaryListsTheFixedProgressKeysInOrder) {
    std::vector<std::string_view> expected;
    for (const KeyRow& row : Rows()) {
        if (row.inSummary) {
            expected.emplace_back(row.name);
        }
    }
    // Copied into the same vector type as the expected names, so a missing, extra or misplaced
    // name fails the comparison.
    EXPECT_EQ(std::vector<std::string_view>(GameKeys::kProgressNames.begin(), GameKeys::kProgressNames.end()),
              expected);
}
