/*
 * Checks a key-value store that keeps integers and texts apart, holds writes back until Commit and
 * passes them to a backend as one batch. The table tests replay a list of writes through Apply
 * into a fresh memory store and read the result back. The commit tests use RecordingStore, which
 * records batches and can be told to fail, so waiting values can be compared with committed ones.
 * The last tests cover the link to Engine: listeners told of writes, and KeyValueStore::Main
 * following the running engine and its current store.
 */
#include "platform/data/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/data/MemoryKeyValueStore.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using platform::Engine;
using platform::KeyValueStore;
using platform::LogCapture;
using platform::LogLevel;
using platform::MemoryKeyValueStore;

namespace {

using Value = std::variant<int, std::string>;
using Write = std::pair<std::string, Value>;

// A backend that keeps every batch it is handed, and whose disk can go away: then every commit fails and
// the backend keeps what it had.
class RecordingStore : public MemoryKeyValueStore {
public:
    // Read at the start of every WriteAll, so a test can switch the disk off and on between
    // commits of the same store.
    bool failWrites = false;
    std::vector<Values> batches;

    // What the backend itself holds, without the values waiting for a commit.
    std::optional<int> CommittedInt(const std::string& key) const { return ReadInt(key); }
    bool CommittedKey(const std::string& key) const { return Contains(key); }

protected:
    bool WriteAll(const Values& values, std::string& error) override {
        // Returning before the push and before the base class call leaves both the batch list and
        // the stored values as they were. The text set here is what the store's Error line begins
        // with.
        if (failWrites) {
            error = "Recording store: the disk is gone";
            return false;
        }
        batches.push_back(values);
        return MemoryKeyValueStore::WriteAll(values, error);
    }
    std::string Describe() const override { return "Recording store"; }
};

// Writes are made in list order, so a later entry for a key replaces an earlier one; the type held
// by the variant picks SetInt or SetString.
void Apply(KeyValueStore& store, const std::vector<Write>& writes) {
    for (const auto& [key, value] : writes) {
        if (std::holds_alternative<int>(value)) {
            store.SetInt(key, std::get<int>(value));
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
}

// The defaults tell a stored value from a missing one, as no case stores -5 or "none". A value of
// one kind makes the other kind read as its default: the text "42" under "k" gives -5 as an
// integer and "42" as text.
struct KindCase {
    const char* name;
    std::vector<Write> writes = {};
    std::string key;
    int expectedInt;              // read with default -5
    // The empty-text case leaves this unset and so expects "", which differs from the "none" of a
    // missing text.
    std::string expectedString{}; // read with default "none"
    bool expectedHasKey = false;
};

TEST(KeyValueStoreTest, IntegerAndTextAreSeparateKinds) {
    const std::vector<KindCase> cases = {
        {.name = "missing key reads both defaults",
         .key = "LevelCounter",
         .expectedInt = -5,
         .expectedString = "none"},
        {.name = "integer",
         .writes = {{"LevelCounter", 3}},
         .key = "LevelCounter",
         .expectedInt = 3,
         .expectedString = "none",
         .expectedHasKey = true},
        {.name = "zero is a value, not the default",
         .writes = {{"attempts", 0}},
         .key = "attempts",
         .expectedInt = 0,
         .expectedString = "none",
         .expectedHasKey = true},
        {.name = "smallest integer",
         .writes = {{"k", INT_MIN}},
         .key = "k",
         .expectedInt = INT_MIN,
         .expectedString = "none",
         .expectedHasKey = true},
        {.name = "largest integer",
         .writes = {{"k", INT_MAX}},
         .key = "k",
         .expectedInt = INT_MAX,
         .expectedString = "none",
         .expectedHasKey = true},
        {.name = "text that looks like a number",
         .writes = {{"k", std::string("42")}},
         .key = "k",
         .expectedInt = -5,
         .expectedString = "42",
         .expectedHasKey = true},
        {.name = "empty text is a value",
         .writes = {{"Sound", std::string()}},
         .key = "Sound",
         .expectedInt = -5,
         .expectedHasKey = true},
        {.name = "overwritten integer",
         .writes = {{"moneyCounter", 300}, {"moneyCounter", 600}},
         .key = "moneyCounter",
         .expectedInt = 600,
         .expectedString = "none",
         .expectedHasKey = true},
        {.name = "integer replaced by text",
         .writes = {{"k", 7}, {"k", std::string("seven")}},
         .key = "k",
         .expectedInt = -5,
         .expectedString = "seven",
         .expectedHasKey = true},
        {.name = "text replaced by integer",
         .writes = {{"k", std::string("seven")}, {"k", 7}},
         .key = "k",
         .expectedInt = 7,
         .expectedString = "none",
         .expectedHasKey = true},
        {.name = "keys are case-sensitive",
         .writes = {{"IsTight", 1}},
         .key = "istight",
         .expectedInt = -5,
         .expectedString = "none"},
        {.name = "other keys are untouched",
         .writes = {{"LevelCounter", 2}, {"SewingState", 1}},
         .key = "LevelCounter",
         .expectedInt = 2,
         .expectedString = "none",
         .expectedHasKey = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryKeyValueStore store;
        Apply(store, c.writes);
        EXPECT_EQ(store.GetInt(c.key, -5), c.expectedInt);
        EXPECT_EQ(store.GetString(c.key, "none"), c.expectedString);
        EXPECT_EQ(store.HasKey(c.key), c.expectedHasKey);
    }
}

TEST(KeyValueStoreTest, DefaultArgumentsAreZeroAndEmpty) {
    MemoryKeyValueStore store;
    store.SetString("text", "x");
    store.SetInt("number", 5);
    // Both keys exist, but under the other kind, so the built-in defaults 0 and "" come back just
    // as they do for a missing key.
    EXPECT_EQ(store.GetInt("text"), 0);
    EXPECT_EQ(store.GetString("number"), "");
    EXPECT_EQ(store.GetInt("missing"), 0);
}

// The default counts only when no integer is stored. A stored 2 read with GetBool(key, true) gives
// false, because it is an integer other than 1, while the text "1" gives true, because it is no
// integer at all. Rows name only the reads expected to be true.
struct BoolCase {
    const char* name;
    std::vector<Write> writes = {};
    bool plain = false;     // GetBool(key)
    bool withTrue = false;  // GetBool(key, true)
    bool withFalse = false; // GetBool(key, false)
};

TEST(KeyValueStoreTest, BooleanAdapterReadsTrueOnlyForOne) {
    const std::vector<BoolCase> cases = {
        {.name = "missing", .withTrue = true},
        {.name = "stored 1", .writes = {{"IsTight", 1}}, .plain = true, .withTrue = true, .withFalse = true},
        {.name = "stored 0", .writes = {{"IsTight", 0}}},
        {.name = "stored 2 by someone else", .writes = {{"IsTight", 2}}},
        {.name = "stored -1", .writes = {{"IsTight", -1}}},
        {.name = "stored 1 then 0", .writes = {{"IsTight", 1}, {"IsTight", 0}}},
        {.name = "text \"1\" is not an integer", .writes = {{"IsTight", std::string("1")}}, .withTrue = true},
        {.name = "text \"True\" is not an integer",
         .writes = {{"IsTight", std::string("True")}},
         .withTrue = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryKeyValueStore store;
        Apply(store, c.writes);
        EXPECT_EQ(store.GetBool("IsTight"), c.plain);
        EXPECT_EQ(store.GetBool("IsTight", true), c.withTrue);
        EXPECT_EQ(store.GetBool("IsTight", false), c.withFalse);
    }
}

TEST(KeyValueStoreTest, SetBoolStoresOneOrZero) {
    MemoryKeyValueStore store;
    // Starting from a text shows that SetBool writes an integer and so replaces the other kind.
    // The default 7 can not be mistaken for a stored 0 or 1.
    store.SetString("IsPlayMusic", "True");
    store.SetBool("IsPlayMusic", false);
    EXPECT_EQ(store.GetInt("IsPlayMusic", 7), 0);
    EXPECT_EQ(store.GetString("IsPlayMusic", "gone"), "gone");
    EXPECT_FALSE(store.GetBool("IsPlayMusic", true));
    store.SetBool("IsPlayMusic", true);
    EXPECT_EQ(store.GetInt("IsPlayMusic", 7), 1);
    EXPECT_TRUE(store.GetBool("IsPlayMusic"));
}

// Reads see the last write whether or not it was committed, with the kinds apart as in the backend.
TEST(KeyValueStoreTest, WritesWaitForTheCommitAndReachTheBackendTogether) {
    RecordingStore store;
    // Six writes reach four keys: the second SewingState replaces the first, and the integer under
    // Sound replaces the text waiting there. So four values wait, and the batch holds only the
    // last value of each key.
    store.SetInt("attempts", 0);
    store.SetInt("SewingState", 2);
    store.SetInt("LevelCounter", 3);
    store.SetInt("SewingState", 0);
    store.SetString("Sound", "True");
    store.SetInt("Sound", 1);

    EXPECT_TRUE(store.batches.empty());
    EXPECT_FALSE(store.CommittedKey("LevelCounter"));
    EXPECT_EQ(store.PendingCount(), 4u);
    EXPECT_EQ(store.GetInt("SewingState", -1), 0);
    EXPECT_EQ(store.GetInt("LevelCounter", -1), 3);
    EXPECT_EQ(store.GetString("Sound", "none"), "none");
    EXPECT_TRUE(store.GetBool("Sound"));
    EXPECT_TRUE(store.HasKey("attempts"));

    EXPECT_TRUE(store.Commit());
    const KeyValueStore::Values expected = {
        {"LevelCounter", 3}, {"SewingState", 0}, {"Sound", 1}, {"attempts", 0}};
    ASSERT_EQ(store.batches.size(), 1u);
    EXPECT_EQ(store.batches.front(), expected);
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_EQ(store.CommittedInt("LevelCounter"), 3);

    // A committed value replaced by the other kind reads as the new kind before its commit.
    store.SetString("LevelCounter", "four");
    // The waiting text hides the committed 3, so the integer read falls back to -1 instead of
    // reaching through to the backend.
    EXPECT_EQ(store.GetInt("LevelCounter", -1), -1);
    EXPECT_TRUE(store.GetBool("LevelCounter", true));
    EXPECT_FALSE(store.GetBool("LevelCounter"));
    EXPECT_EQ(store.GetString("LevelCounter"), "four");

    // Nothing waiting: nothing handed to the backend.
    EXPECT_TRUE(store.Commit());
    EXPECT_TRUE(store.Commit());
    // The first of these two commits hands over the text "four" and the second has nothing to hand
    // over, so the count goes from 1 to 2, not to 3.
    EXPECT_EQ(store.batches.size(), 2u);
}

// Takes one store through working, failing, recovering and failing again. A failed commit leaves
// its values waiting, later writes join them, and the first commit that succeeds hands them over
// together. The log speaks only when the state changes: one Error for three failures in a row, one
// Info on recovery, and a new Error for the next failure.
TEST(KeyValueStoreTest, AFailedCommitKeepsItsValuesReadableAndIsReportedOnceUntilOneSucceeds) {
    Engine engine;
    LogCapture capture;
    RecordingStore store;
    store.SetInt("LevelCounter", 4);
    // Committing 4 first gives the backend an older value to keep, and doing it before the
    // listener exists keeps this write out of seen.
    ASSERT_TRUE(store.Commit());
    testing_support::EngineListener listener;
    std::vector<std::string> seen;
    listener.onStoreWrite = [&seen](const std::string& key, const Value&) { seen.push_back(key); };
    store.failWrites = true;

    store.SetInt("LevelCounter", 5);
    store.SetBool("IsVibration", true);
    EXPECT_FALSE(store.Commit());
    store.SetString("Sound", "True");
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.Commit());

    EXPECT_EQ(store.GetInt("LevelCounter", 1), 5);
    EXPECT_TRUE(store.GetBool("IsVibration"));
    EXPECT_EQ(store.GetString("Sound"), "True");
    EXPECT_EQ(store.CommittedInt("LevelCounter"), 4);
    EXPECT_FALSE(store.CommittedKey("Sound"));
    // Each key appears once although Commit ran three times: listeners hear of the write itself,
    // not of the attempts to save it.
    EXPECT_EQ(seen, (std::vector<std::string>{"LevelCounter", "IsVibration", "Sound"}));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Lines().front().message,
              "Recording store: the disk is gone; play goes on, and saving is tried again at the end of "
              "every frame.");
    EXPECT_EQ(capture.Count(LogLevel::Info), 0);

    store.failWrites = false;
    EXPECT_TRUE(store.Commit());
    ASSERT_EQ(store.batches.size(), 2u);
    EXPECT_EQ(
        store.batches.back(),
        (KeyValueStore::Values{{"IsVibration", 1}, {"LevelCounter", 5}, {"Sound", std::string("True")}}));
    EXPECT_EQ(store.PendingCount(), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Recording store: saving works again; nothing was lost."));

    // A later failure is news again.
    store.failWrites = true;
    store.SetInt("LevelCounter", 6);
    EXPECT_FALSE(store.Commit());
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
}

// SetBool reaches the listener as the integer 1 or 0, and reads are not reported. Both writes to
// LevelCounter are listed, since a listener is told as each is made, whereas a commit would merge
// them. No Commit is called here.
TEST(KeyValueStoreTest, TheEnginesListenersSeeEveryWriteInOrderAsItIsMade) {
    MemoryKeyValueStore store;
    Engine engine;
    auto listener = std::make_unique<testing_support::EngineListener>();
    std::vector<Write> seen;
    listener->onStoreWrite = [&seen](const std::string& key, const Value& value) {
        seen.emplace_back(key, value);
    };

    store.SetInt("LevelCounter", 2);
    store.SetString("Sound", "False");
    store.SetBool("IsTight", true);
    store.SetBool("IsSkirtConference", false);
    store.SetInt("LevelCounter", 3);
    (void)store.GetInt("LevelCounter");
    (void)store.GetBool("IsTight");

    const std::vector<Write> expected = {
        {"LevelCounter", 2}, {"Sound", std::string("False")}, {"IsTight", 1}, {"IsSkirtConference", 0},
        {"LevelCounter", 3},
    };
    EXPECT_EQ(seen, expected);

    listener.reset();
    store.SetInt("LevelCounter", 4);
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(store.GetInt("LevelCounter"), 4);
}

TEST(KeyValueStoreTest, MainIsTheRunningEnginesStore) {
    Engine outer;
    KeyValueStore::Main().SetInt("LevelCounter", 6);
    EXPECT_EQ(&KeyValueStore::Main(), &outer.GetStore());
    {
        // The inner engine brings a store of its own, so the outer engine's 6 is out of sight
        // until this block ends and the inner engine is destroyed.
        Engine inner;
        EXPECT_EQ(&KeyValueStore::Main(), &inner.GetStore());
        EXPECT_FALSE(KeyValueStore::Main().HasKey("LevelCounter"));
    }
    EXPECT_EQ(KeyValueStore::Main().GetInt("LevelCounter", 1), 6);

    auto replacement = std::make_unique<MemoryKeyValueStore>();
    replacement->SetInt("LevelCounter", 9);
    // The address is taken before the move, because the unique_ptr is null once it has been moved
    // from.
    const KeyValueStore* replacementAddress = replacement.get();
    outer.SetStore(std::move(replacement));
    EXPECT_EQ(&KeyValueStore::Main(), replacementAddress);
    EXPECT_EQ(KeyValueStore::Main().GetInt("LevelCounter", 1), 9);
}

TEST(KeyValueStoreTest, SettingNoStoreKeepsAWorkingMemoryStore) {
    Engine engine;
    engine.GetStore().SetInt("LevelCounter", 3);
    LogCapture capture;
    // A null store is answered with a warning and an empty, working store. The 3 set above is gone
    // afterwards, which shows that the old store was replaced and not kept.
    engine.SetStore(nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(KeyValueStore::Main().HasKey("LevelCounter"));
    KeyValueStore::Main().SetInt("LevelCounter", 4);
    EXPECT_EQ(KeyValueStore::Main().GetInt("LevelCounter"), 4);
}

} // namespace
