/*
 * Runs SqliteKeyValueStore against real files in temporary folders: what reaches the disk, what
 * comes back after reopening, and what opening does with damaged, foreign, protected or locked
 * files. Writes wait in the store, where they can be read at once, until Commit or closing saves
 * them, so many tests write, close the store by leaving a scope, reopen and read. Kills, a full
 * disk and lost permissions would harm the test process itself, so those tests fork a child and
 * judge it by its exit status, its piped answer or the file it leaves.
 */
#include "device/SqliteKeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/EngineListener.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>
#include <vector>

using device::SqliteKeyValueStore;
using platform::LogCapture;
using platform::LogLevel;
using testing::HasSubstr;
using testing::StartsWith;
using testing_support::TempFolder;

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, std::string>;
using Write = std::pair<std::string, Value>;

// A file that cannot be opened reads as empty text, so comparing contents alone does not tell an
// absent file from an empty one. Tests where that matters check for it separately.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so the bytes are in the file
// before a test opens it as a store.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Overwrites bytes in place, keeping the rest of the file.
void PatchBytes(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes with no structure: a fixed linear congruential sequence, so every run damages alike.
std::string NoiseBytes(std::size_t count, std::uint32_t seed) {
    std::string bytes(count, '\0');
    for (auto& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform.
        seed = seed * 1664525u + 1013904223u;
        // Takes the top byte because the low bits of such a sequence repeat quickly; the lowest
        // one simply alternates.
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Only records a failure and still returns the null pointer, since an ASSERT cannot be used in a
// function that returns a value. Callers that go on to use the store check it themselves. The
// error must be empty on success, even when a damaged file was moved aside on the way. By default
// the path counts as named by the player, where files that are not ours are refused.
std::unique_ptr<SqliteKeyValueStore>
OpenOrFail(const std::string& path,
           SqliteKeyValueStore::Location location = SqliteKeyValueStore::Location::Given) {
    std::string error;
    auto store = SqliteKeyValueStore::Open(path, error, location);
    EXPECT_NE(store, nullptr) << error;
    EXPECT_EQ(error, "");
    return store;
}

// Keeps the order of the list, so when a key occurs twice the later write is the one that should
// last.
void Apply(platform::KeyValueStore& store, const std::vector<Write>& writes) {
    for (const auto& [key, value] : writes) {
        if (std::holds_alternative<int>(value)) {
            store.SetInt(key, std::get<int>(value));
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
}

// Reads each key back as the kind it should hold, and checks the other kind reads the default.
void ExpectHolds(const platform::KeyValueStore& store, const std::map<std::string, Value>& expected) {
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE("key " + key);
        EXPECT_TRUE(store.HasKey(key));
        if (std::holds_alternative<int>(value)) {
            EXPECT_EQ(store.GetInt(key, -99), std::get<int>(value));
            EXPECT_EQ(store.GetString(key, "<none>"), "<none>");
        } else {
            EXPECT_EQ(store.GetString(key, "<none>"), std::get<std::string>(value));
            EXPECT_EQ(store.GetInt(key, -99), -99);
        }
    }
}

// A store file with enough rows to span many pages, so damage in its middle lands on table pages.
std::string MakeFullStore(const std::string& path) {
    {
        auto store = OpenOrFail(path);
        for (int i = 0; i < 120; ++i) {
            // 120 texts of 900 characters are 108000 bytes, so at 4096 bytes a page they need more
            // than 26 pages. The remainder by 26 keeps the fill letter between a and z.
            store->SetString("item-" + std::to_string(i), std::string(900, static_cast<char>('a' + i % 26)));
        }
        store->SetInt("count-1", 1);
    }
    // Read only after the block above has closed the store. Closing commits the waiting rows, and
    // SQLite moves the write-ahead log into the main file when the last connection closes; read
    // earlier, the main file could lack the rows.
    return ReadBytes(path);
}

// SQLite keeps its header numbers with the highest byte first, so the bytes 0, 0, 0, 1 give 1. The
// cast stops bytes from 0x80 up from being sign-extended, and at() throws on a file that is too
// short.
std::uint32_t BigEndianAt(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    }
    return value;
}

// The reverse of BigEndianAt, used to patch a header field: 2 becomes the bytes 0, 0, 0, 2.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The database header: page size at 16 (2 bytes), write and read format at 18 and 19 (2 means WAL),
// user_version at 60.
constexpr std::size_t kPageSizeOffset = 16;
constexpr std::size_t kWriteFormatOffset = 18;
constexpr std::size_t kReadFormatOffset = 19;
constexpr std::size_t kUserVersionOffset = 60;

// The field has two bytes and cannot hold 65536, so SQLite writes that size as 1. The bytes 0x10
// 0x00 give 4096, and 0x00 0x01 give 65536.
std::size_t PageSize(const std::string& bytes) {
    const std::size_t raw = (static_cast<unsigned char>(bytes.at(kPageSizeOffset)) << 8) |
                            static_cast<unsigned char>(bytes.at(kPageSizeOffset + 1));
    return raw == 1 ? 65536 : raw;
}

// Looks at the raw header and not through the store, so the format on disk is pinned down apart
// from the code that writes it. The store is closed first so that the header is complete in the
// main file.
TEST(SqliteKeyValueStoreTest, FreshStoreIsAWriteAheadLogDatabaseOfSchemaVersionOne) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    {
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->Path(), path);
        EXPECT_EQ(store->MovedAsidePath(), "");
        EXPECT_FALSE(store->HasKey("LevelCounter"));
    }
    const std::string bytes = ReadBytes(path);
    // The database header takes up the first 100 bytes; a shorter file would make the indexing
    // below run past the end.
    ASSERT_GE(bytes.size(), 100u);
    // The length is given because the header text ends in a NUL, which a plain literal conversion
    // would cut off: 15 characters and the NUL make 16.
    EXPECT_EQ(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
    EXPECT_EQ(bytes[kWriteFormatOffset], 2);
    EXPECT_EQ(bytes[kReadFormatOffset], 2);
    EXPECT_EQ(BigEndianAt(bytes, kUserVersionOffset), 1u);
}

// One round of writing and reopening. The writes are a list, so a key may come up again and the
// order counts; the expected values are a map, with one final value for each key.
struct ReopenCase {
    const char* name;
    std::vector<Write> writes;
    std::map<std::string, Value> expected;
};

// Each case is checked twice: in the store that took the writes, where the values are still
// waiting, and in a second store, where they can only come from the file. The cases include both
// ends of the int range, an empty text, which must still count as a stored key, and keys that
// change kind and must lose the old value.
TEST(SqliteKeyValueStoreTest, ReopeningKeepsEveryWrite) {
    const std::vector<ReopenCase> cases = {
        {.name = "integers",
         .writes = {{"LevelCounter", 3},
                    {"attempts", 0},
                    {"moneyCounter", 900},
                    {"low", INT_MIN},
                    {"high", INT_MAX}},
         .expected = {{"LevelCounter", 3},
                      {"attempts", 0},
                      {"moneyCounter", 900},
                      {"low", INT_MIN},
                      {"high", INT_MAX}}},
        {.name = "texts",
         .writes = {{"Sound", std::string("True")},
                    {"Vibrate", std::string("False")},
                    {"empty", std::string()}},
         .expected = {{"Sound", std::string("True")},
                      {"Vibrate", std::string("False")},
                      {"empty", std::string()}}},
        {.name = "overwrites keep the last value",
         .writes = {{"LevelCounter", 1},
                    {"LevelCounter", 2},
                    {"LevelCounter", 5},
                    {"Sound", std::string("True")},
                    {"Sound", std::string("False")}},
         .expected = {{"LevelCounter", 5}, {"Sound", std::string("False")}}},
        {.name = "integer replaced by text",
         .writes = {{"k", 4}, {"k", std::string("four")}},
         .expected = {{"k", std::string("four")}}},
        {.name = "text replaced by integer",
         .writes = {{"k", std::string("four")}, {"k", 4}},
         .expected = {{"k", 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "progress.db";
        {
            auto store = OpenOrFail(path);
            ASSERT_NE(store, nullptr);
            Apply(*store, c.writes);
            ExpectHolds(*store, c.expected);
        }
        // The first store has to be closed by now: closing saves its writes and gives up its lock,
        // without which this opening would be refused.
        auto reopened = OpenOrFail(path);
        ASSERT_NE(reopened, nullptr);
        ExpectHolds(*reopened, c.expected);
        EXPECT_FALSE(reopened->HasKey("never-written"));
    }
}

// The name is also the key the number is stored under. With nothing in stored the key is not
// written at all. The last three fields are what GetBool gives without a default, with true and
// with false as the default.
struct BoolCase {
    const char* name;
    std::optional<int> stored = std::nullopt;
    bool plain = false;
    bool withTrue = false;
    bool withFalse = false;
};

// Booleans are kept as integers, and only a stored 1 reads as true. A stored value beats the
// default even when it is neither 0 nor 1: 2 with a default of true still reads false. The default
// counts only for a key that is not there.
TEST(SqliteKeyValueStoreTest, BooleanAdapterAfterReopen) {
    const std::vector<BoolCase> cases = {
        {.name = "1 is true", .stored = 1, .plain = true, .withTrue = true, .withFalse = true},
        {.name = "0 is false", .stored = 0},
        {.name = "2 is false", .stored = 2},
        {.name = "missing reads false or the default", .withTrue = true},
    };
    TempFolder folder;
    const std::string path = folder / "progress.db";
    {
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        for (const auto& c : cases) {
            if (c.stored) {
                store->SetInt(c.name, *c.stored);
            }
        }
        // Written as booleans and read back below as integers as well, which fixes the stored form
        // as 1 and 0.
        store->SetBool("IsTight", true);
        store->SetBool("IsSkirtConference", false);
    }
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(store->GetBool(c.name), c.plain);
        EXPECT_EQ(store->GetBool(c.name, true), c.withTrue);
        EXPECT_EQ(store->GetBool(c.name, false), c.withFalse);
    }
    EXPECT_EQ(store->GetInt("IsTight", -1), 1);
    EXPECT_TRUE(store->GetBool("IsTight"));
    EXPECT_EQ(store->GetInt("IsSkirtConference", -1), 0);
    EXPECT_FALSE(store->GetBool("IsSkirtConference", true));
}

// Keys and texts must go to SQLite as data, not as part of a statement or a pattern. Quotes,
// percent signs and SQL text have to come back unchanged, and so do a trailing space, an empty key
// and long values. The key of "a", NUL, "b" would be cut to "a" by code that stops at the NUL, and
// it would then clash with the plain "a" written later.
TEST(SqliteKeyValueStoreTest, KeysAndTextsAreStoredVerbatim) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"it's", "O'Brien's \"best\" suit"},
        {"100%", "%s %d %% _"},
        {"a_b", "underscore"},
        {"aXb", "not matched by a wildcard"},
        {"'; DROP TABLE progress; --", "'); DELETE FROM progress; --"},
        {"Ünïcödé ✂ 裁缝", "ドレス 👗"},
        {"key ", "trailing space"},
        {"", "empty key"},
        {std::string("a\0b", 3), std::string("nul\0inside", 10)},
        {"a", "plain a"},
        {std::string(5000, 'k'), std::string(20000, 'v')},
    };
    TempFolder folder;
    const std::string path = folder / "progress.db";
    {
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : pairs) {
            store->SetString(key, value);
        }
        store->SetInt("100%", 100); // replaces the text of that key
    }
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : pairs) {
        SCOPED_TRACE("key of length " + std::to_string(key.size()));
        // This key was overwritten with a number after the loop, so the text listed for it no
        // longer holds.
        if (key == "100%") {
            EXPECT_EQ(store->GetInt(key, -1), 100);
            continue;
        }
        EXPECT_EQ(store->GetString(key, "<none>"), value);
    }
    EXPECT_TRUE(store->HasKey("aXb"));
    // The keys a_b and aXb exist, so this would be found if a percent sign in a key worked as a
    // wildcard.
    EXPECT_FALSE(store->HasKey("a%b"));
    EXPECT_FALSE(store->HasKey("progress"));
}

// No Commit is called, so the listener has to hear of each write as it is made, not when it is
// saved. Booleans arrive as the integers 0 and 1, and the order is that of the calls.
TEST(SqliteKeyValueStoreTest, TheEnginesListenersSeeEveryWriteWithItsValue) {
    TempFolder folder;
    auto store = OpenOrFail(folder / "progress.db");
    ASSERT_NE(store, nullptr);
    platform::Engine engine;
    testing_support::EngineListener listener;
    std::vector<Write> seen;
    listener.onStoreWrite = [&seen](const std::string& key, const Value& value) {
        seen.emplace_back(key, value);
    };

    store->SetInt("LevelCounter", 2);
    store->SetString("Vibrate", "True");
    store->SetBool("IsPlayMusic", false);
    store->SetBool("IsTight", true);
    store->SetInt("moneyCounter", 300);

    const std::vector<Write> expected = {
        {"LevelCounter", 2},   {"Vibrate", std::string("True")}, {"IsPlayMusic", 0}, {"IsTight", 1},
        {"moneyCounter", 300},
    };
    EXPECT_EQ(seen, expected);
}

// Each child commits a frame's writes, writes the next frame's, and is killed before that frame ends,
// with no chance to close or flush anything: every committed frame is there, and nothing of the last.
TEST(SqliteKeyValueStoreTest, CommittedFramesSurviveAKillAndTheUnfinishedFrameVanishesWhole) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    constexpr int kRounds = 5;
    // All rounds share one file, so from the second round on a child also has to open what a
    // killed process left behind.
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The parent holds no store at this point, because the one from the round before closed
        // with its loop body. Otherwise the child would be refused as a second user of the file.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string error;
            auto store = SqliteKeyValueStore::Open(path, error);
            if (store == nullptr) {
                // The child leaves through _exit so that it does not run on into the rest of the
                // test program. The codes tell the failures apart: 3 for opening, 5 for the
                // commit, and 4 for a kill that did not work.
                _exit(3);
            }
            store->SetInt("round-" + std::to_string(round), round * 10);
            store->SetString("note", "written in round " + std::to_string(round));
            store->SetBool("IsTight", round % 2 == 1);
            store->SetInt("LevelCounter", round);
            if (!store->Commit()) {
                _exit(5);
            }
            // From here on nothing is committed. In round 2 the counter is set to 102, and the
            // parent must still read 2.
            store->SetInt("LevelCounter", round + 100);
            store->SetInt("SewingState", round + 100);
            store->SetString("note", "never committed");
            // SIGKILL cannot be caught, so no destructor runs. That matters because closing a
            // store commits what waits, which would save the very writes that should vanish.
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("LevelCounter", -1), round);
        // This key is written only after the commit, in every round, so finding it would mean that
        // part of an unfinished frame got in.
        EXPECT_FALSE(store->HasKey("SewingState"));
        EXPECT_EQ(store->GetString("note"), "written in round " + std::to_string(round));
        EXPECT_EQ(store->GetBool("IsTight"), round % 2 == 1);
        // Recovery must not lose older frames either: after round 3 the values 10, 20 and 30 are
        // all there.
        for (int earlier = 1; earlier <= round; ++earlier) {
            EXPECT_EQ(store->GetInt("round-" + std::to_string(earlier), -1), earlier * 10);
        }
    }
}

// Runs SQL on a database file through a connection of its own, as another program would.
void ExecOn(const std::string& path, const std::string& sql) {
    // A failed ASSERT leaves only this function, not the test that called it, so callers check the
    // resulting file on their own.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(code, SQLITE_OK) << (message != nullptr ? message : "") << " in " << sql;
    // The message was allocated by SQLite and must go back through its own free function, which
    // accepts a null pointer when there was no error.
    sqlite3_free(message);
    // As the last connection to close, it moves any write-ahead log into the main file, so the
    // change is there when the test reads the file's bytes.
    sqlite3_close_v2(handle);
}

// What opening does with a file: moves it aside and starts afresh, or refuses and leaves it.
enum class Handling { MovedAside, Refused };

// One bad file and what should become of it. The outcome is stated twice because the same file can
// be moved aside at the game's own location and refused when the player named it.
struct DamageCase {
    const char* name;
    // Leaves a damaged or foreign file at the path.
    std::function<void(const std::string& path)> damage;
    // A piece of the reason the warning or the refusal gives.
    const char* reason;
    // When the player named the file (--store), and at the game's own location.
    Handling given;
    Handling atDefault;
};

// Files that fail SQLite's checks or hold our table in another layout: damaged wherever they are.
std::vector<DamageCase> DamagedFileCases() {
    constexpr Handling kMoved = Handling::MovedAside;
    return {
        {"truncated database",
         [](const std::string& path) {
             const std::string bytes = MakeFullStore(path);
             // Half the file keeps the header, so SQLite still takes it for a database and finds
             // the loss only when it checks further. The extra 100 bytes put the cut inside a page
             // and not on a page boundary.
             WriteBytes(path, bytes.substr(0, bytes.size() / 2 + 100));
         },
         "malformed", kMoved, kMoved},
        {"pages overwritten in the middle",
         [](const std::string& path) {
             const std::string bytes = MakeFullStore(path);
             const std::size_t page = PageSize(bytes);
             const std::size_t pages = bytes.size() / page;
             // The noise covers four pages from page pages / 2 - 2 on. With 8 pages that is pages
             // 2 to 5 counted from 0, so the header page stays whole and the file does not grow.
             ASSERT_GE(pages, 8u);
             PatchBytes(path, page * (pages / 2 - 2), NoiseBytes(page * 4, 11));
         },
         "malformed", kMoved, kMoved},
        {"tables without a schema version",
         [](const std::string& path) {
             MakeFullStore(path);
             // Zero is what SQLite reports for a database whose version was not set, so here our
             // own table stands in a file that claims no version.
             PatchBytes(path, kUserVersionOffset, BigEndian(0));
         },
         "no schema version", kMoved, kMoved},
        {"the progress table in another layout",
         [](const std::string& path) {
             // The table's name and the version are both as expected and only the columns differ,
             // so neither of those two checks can catch this file.
             ExecOn(path, "CREATE TABLE progress (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                          "INSERT INTO progress VALUES ('LevelCounter', 3, NULL); PRAGMA user_version = 1;");
         },
         "unexpected layout", kMoved, kMoved},
    };
}

// Healthy files that are not a store this game can open: not an SQLite database, more in the schema than
// our table, a newer game's.
std::vector<DamageCase> ForeignFileCases() {
    constexpr Handling kMoved = Handling::MovedAside;
    constexpr Handling kRefused = Handling::Refused;
    // Builds a healthy store and then adds to its schema through a second connection, so the
    // additions are the only thing out of place. The pointer is captured as it is, which is fine
    // for the string literals passed in, since they live as long as the program.
    auto storeWith = [](const char* sql) {
        return [sql](const std::string& path) {
            MakeFullStore(path);
            ExecOn(path, sql);
        };
    };
    return {
        {"garbage bytes", [](const std::string& path) { WriteBytes(path, NoiseBytes(8192, 7)); },
         "it is not an SQLite database", kRefused, kMoved},
        {"a few bytes", [](const std::string& path) { WriteBytes(path, "SQLite"); },
         "it is not an SQLite database", kRefused, kMoved},
        {"a scene file", [](const std::string& path) { WriteBytes(path, R"({"objects": []})"); },
         "it is not an SQLite database", kRefused, kMoved},
        {"a newer schema version",
         [](const std::string& path) {
             MakeFullStore(path);
             // The one case in this list that is refused at the default location too: the progress
             // in it belongs to a newer game and must stay where that game will look for it.
             PatchBytes(path, kUserVersionOffset, BigEndian(2));
         },
         "it was written by a newer version of the game (schema version 2; this one reads version 1)",
         kRefused, kRefused},
        {"a trigger that writes on every write",
         storeWith("CREATE TRIGGER grow AFTER INSERT ON progress BEGIN "
                   "INSERT INTO progress (key, int_value) VALUES (new.key || 'x', 1); END"),
         R"(it holds more than the game's progress table (trigger "grow"))", kRefused, kMoved},
        {"a view", storeWith("CREATE VIEW everything AS SELECT * FROM progress"), R"((view "everything"))",
         kRefused, kMoved},
        {"another table and an index",
         storeWith("CREATE TABLE notes (text TEXT); CREATE INDEX by_value ON progress (int_value)"),
         R"((index "by_value", table "notes"))", kRefused, kMoved},
        {"another program's database",
         [](const std::string& path) { ExecOn(path, "CREATE TABLE accounts (name TEXT, balance INTEGER)"); },
         R"((table "accounts"))", kRefused, kMoved},
    };
}

// Puts the damaged files first and the foreign ones after them. The returned vector lives until
// its loop ends, so the cases can be moved out of it.
std::vector<DamageCase> DamageCases() {
    std::vector<DamageCase> cases = DamagedFileCases();
    for (auto& foreign : ForeignFileCases()) {
        cases.push_back(std::move(foreign));
    }
    return cases;
}

// Only damaged files, and files not the game's at its own location, are moved aside; a healthy file the
// player named, or one a newer game wrote, is refused with one message and left byte for byte.
TEST(SqliteKeyValueStoreTest, DamagedFilesAreMovedAsideAndHealthyOnesNotOursAreRefused) {
    for (const auto& c : DamageCases()) {
        // Each of the 12 cases runs once for each location, in a folder of its own, which makes 24
        // openings.
        for (const auto location :
             {SqliteKeyValueStore::Location::Given, SqliteKeyValueStore::Location::Default}) {
            const bool given = location == SqliteKeyValueStore::Location::Given;
            SCOPED_TRACE(std::string(c.name) +
                         (given ? ", named by the player" : ", at the default location"));
            TempFolder folder;
            const std::string path = folder / "progress.db";
            c.damage(path);
            const std::string original = ReadBytes(path);
            // An assertion that fails inside a damage function ends only that function, so this
            // makes sure that there is a file to judge.
            ASSERT_FALSE(original.empty());

            LogCapture capture;
            SqliteKeyValueStore::OpenFailure failure;
            auto store = SqliteKeyValueStore::Open(path, failure, location);

            // From here the two outcomes part: a refusal is checked in this block, which ends with
            // continue, and the code after it deals with files that were moved aside.
            if ((given ? c.given : c.atDefault) == Handling::Refused) {
                EXPECT_EQ(store, nullptr);
                EXPECT_TRUE(failure.refused);
                EXPECT_THAT(failure.message, StartsWith("Progress store " + path + " is left as it is: "));
                EXPECT_THAT(failure.message, HasSubstr(c.reason));
                // A refusal is told only through the failure message. If it were logged as well,
                // the player would get it twice.
                EXPECT_TRUE(capture.Lines().empty());
                EXPECT_EQ(ReadBytes(path), original);
                // The file keeping its bytes is not enough: a copy set aside next to it would also
                // break the promise to leave things as they are.
                for (const auto& entry : fs::directory_iterator(folder.Path())) {
                    EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("corrupt")));
                }
                continue;
            }
            ASSERT_NE(store, nullptr) << failure.message;
            EXPECT_EQ(failure.message, "");

            const std::string aside = store->MovedAsidePath();
            EXPECT_THAT(aside, StartsWith(path + ".corrupt-"));
            EXPECT_TRUE(fs::is_regular_file(aside));
            // The file set aside must be complete, since it is the only copy of the player's old
            // progress.
            EXPECT_EQ(ReadBytes(aside), original);

            ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
            const std::string& warning = capture.Lines().front().message;
            EXPECT_THAT(warning, StartsWith("Progress store " + path + " could not be read ("));
            EXPECT_THAT(warning, HasSubstr("moved it to " + aside + " and starting from defaults."));
            EXPECT_THAT(warning, HasSubstr(c.reason));
            EXPECT_EQ(capture.Count(LogLevel::Error), 0);

            // Both keys come from MakeFullStore, so finding either would mean that old rows leaked
            // into the fresh store.
            EXPECT_FALSE(store->HasKey("item-0"));
            EXPECT_FALSE(store->HasKey("count-1"));
            store->SetInt("LevelCounter", 2);
            // Closes the store, which saves the value and lets go of the lock, so that the same
            // path can be opened again.
            store.reset();
            auto reopened = OpenOrFail(path);
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(reopened->GetInt("LevelCounter", -1), 2);
            // The second opening must find a healthy store. A path here would mean that the
            // replacement was itself judged damaged and moved.
            EXPECT_EQ(reopened->MovedAsidePath(), "");
            EXPECT_EQ(ReadBytes(aside), original);
        }
    }
}

// SQLite keeps a -wal and a -shm file beside its database. They have to move along with it: the
// old log may hold data of the old file, and it must not be left for the new database to find.
TEST(SqliteKeyValueStoreTest, CompanionFilesMoveWithTheDamagedFile) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    // Three different seeds, so files swapped with one another would show up in the comparisons.
    const std::string mainBytes = NoiseBytes(4096, 1);
    const std::string walBytes = NoiseBytes(3000, 2);
    const std::string shmBytes = NoiseBytes(32768, 3);
    WriteBytes(path, mainBytes);
    WriteBytes(path + "-wal", walBytes);
    WriteBytes(path + "-shm", shmBytes);

    LogCapture capture;
    // Noise is not an SQLite database, and such a file is moved aside only at the default
    // location; at a path the player named, the opening would be refused.
    auto store = OpenOrFail(path, SqliteKeyValueStore::Location::Default);
    ASSERT_NE(store, nullptr);
    const std::string aside = store->MovedAsidePath();
    EXPECT_EQ(ReadBytes(aside), mainBytes);
    EXPECT_EQ(ReadBytes(aside + "-wal"), walBytes);
    EXPECT_EQ(ReadBytes(aside + "-shm"), shmBytes);
    // The new store may have a write-ahead log of its own at this path, so the test asks only that
    // it is not the old one.
    EXPECT_NE(ReadBytes(path + "-wal"), walBytes);
    store->SetInt("LevelCounter", 3);
    EXPECT_EQ(store->GetInt("LevelCounter"), 3);
}

// The two openings usually fall within the same second, so a name made from the time alone would
// be the same for both, and the second file would replace the first.
TEST(SqliteKeyValueStoreTest, EachDamagedFileGetsItsOwnAsideFile) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    const std::string first = NoiseBytes(2048, 21);
    const std::string second = NoiseBytes(2048, 22);
    LogCapture capture;

    WriteBytes(path, first);
    // The store is a temporary that closes at the end of this statement, so the next write to the
    // path does not hit a file that is still open. The aside path is copied into a string first,
    // because it has to outlive the store.
    std::string firstAside = OpenOrFail(path, SqliteKeyValueStore::Location::Default)->MovedAsidePath();
    WriteBytes(path, second);
    std::string secondAside = OpenOrFail(path, SqliteKeyValueStore::Location::Default)->MovedAsidePath();

    EXPECT_NE(firstAside, secondAside);
    EXPECT_EQ(ReadBytes(firstAside), first);
    EXPECT_EQ(ReadBytes(secondAside), second);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
}

// The time stamp is passed in, so the search for a free name can be checked without a clock. A
// name is free only if the file itself and its -wal and -shm companions are all absent, because
// all three move together.
TEST(SqliteKeyValueStoreTest, AsideNameCountsUpWhileTaken) {
    struct Case {
        const char* name;
        std::vector<std::string> taken = {}; // suffixes after "progress.db.corrupt-20240102-030405"
        std::string expected{};
    };
    // The search takes the first free name and does not continue from the highest. With the plain
    // name and -2 taken it gives -1. With the plain name taken and only the companion -1-shm
    // present, -1 is blocked too and it gives -2.
    const std::vector<Case> cases = {
        {.name = "free"},
        {.name = "taken once", .taken = {""}, .expected = "-1"},
        {.name = "taken twice", .taken = {"", "-1"}, .expected = "-2"},
        {.name = "a gap is reused", .taken = {"", "-2"}, .expected = "-1"},
        {.name = "a companion alone takes the name", .taken = {"-wal"}, .expected = "-1"},
        {.name = "a shared-memory file alone takes the name", .taken = {"", "-1-shm"}, .expected = "-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder / "progress.db";
        const std::string base = path + ".corrupt-20240102-030405";
        for (const auto& suffix : c.taken) {
            WriteBytes(base + suffix, "x");
        }
        EXPECT_EQ(SqliteKeyValueStore::AsidePathFor(path, "20240102-030405"), base + c.expected);
    }
}

// These openings fail because of the place and not because of what a store file holds, so the
// message says "cannot be opened", and not "is left as it is" as for a refusal. Nothing is logged
// either, so reporting is left to the caller.
TEST(SqliteKeyValueStoreTest, UnwritableLocationsFailWithTheirPathAndReason) {
    struct Case {
        const char* name;
        std::string relativePath;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {.name = "folder is a regular file",
         .relativePath = "plain-file/progress.db",
         .reason = "is in the way"},
        {.name = "folder below a regular file",
         .relativePath = "plain-file/deeper/progress.db",
         .reason = "is in the way"},
        {.name = "the path is a folder", .relativePath = "a-folder", .reason = "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes(folder / "plain-file", "not a folder");
        fs::create_directory(folder / "a-folder");
        const std::string path = folder / c.relativePath;

        LogCapture capture;
        std::string error;
        auto store = SqliteKeyValueStore::Open(path, error);
        EXPECT_EQ(store, nullptr);
        EXPECT_THAT(error, StartsWith("Progress store " + path + " cannot be opened: "));
        EXPECT_THAT(error, HasSubstr(c.reason));
        // Whatever stood in the way must still be there unchanged; opening may not clear it to
        // make room.
        EXPECT_EQ(ReadBytes(folder / "plain-file"), "not a folder");
        EXPECT_TRUE(fs::is_directory(folder / "a-folder"));
        EXPECT_TRUE(capture.Lines().empty());
    }
}

// Runs `body` in a forked child and brings its answer back through a pipe; nullopt when the child did
// not finish normally. With `dropRoot`, a root child first becomes `nobody`, because permissions do not
// stop root; the folder is handed over to that user.
constexpr uid_t kNobody = 65534;

// The body runs in another process, so a gtest check inside it would not count in the parent: all
// it finds out must be in the text it returns. The result is nullopt when any step fails, from
// handing over the folder to an exit code other than 0.
std::optional<std::string> RunInChild(const std::function<std::string()>& body, bool dropRoot,
                                      const std::string& folder) {
    // When the tests do not run as root, permissions already hold them back, so neither the owner
    // nor the user needs to change.
    const bool becomeNobody = dropRoot && geteuid() == 0;
    if (becomeNobody) {
        // The contents have to belong to the new user as well, or the child would be stopped by
        // the owner and not by the mode the test has set.
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (chown(entry.path().c_str(), kNobody, kNobody) != 0) {
                return std::nullopt;
            }
        }
        if (chown(folder.c_str(), kNobody, kNobody) != 0) {
            return std::nullopt;
        }
    }
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        // The group has to change first: once the process has given up root, it may no longer
        // change its group.
        if (becomeNobody && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(2);
        }
        // Objects made inside the body, such as a store, are destroyed when it returns, so a store
        // closes normally here although the child leaves through _exit.
        const std::string answer = body();
        std::size_t sent = 0;
        // A write to a pipe may take only part of the text, so the loop sends the rest until all
        // of it is through.
        while (sent < answer.size()) {
            const ssize_t n = write(channel[1], answer.data() + sent, answer.size() - sent);
            if (n <= 0) {
                _exit(3);
            }
            sent += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // The parent has to close its own writing end, or the read loop below would not see the end of
    // the answer and would wait forever.
    close(channel[1]);
    std::string answer;
    char buffer[512];
    ssize_t n = 0;
    // Reads everything before waiting for the child. The other way round, an answer larger than
    // the pipe's buffer would leave the child stuck writing and the parent stuck waiting.
    while ((n = read(channel[0], buffer, sizeof buffer)) > 0) {
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // An answer from a child that was killed or left early may be cut short, so it is thrown away.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return answer;
}

std::optional<std::string> RunWithoutRootRights(const std::string& folder,
                                                const std::function<std::string()>& body) {
    return RunInChild(body, true, folder);
}

// Keeps empty lines in the middle but adds none for a newline at the end: "a", an empty line and
// "b" give three entries. Tests can therefore count on a fixed number of lines in an answer.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The child's files may not grow, as on a full disk: the commit fails, is reported once with the file
// and the reason, and the values stay readable and waiting; once the disk has room the next commit
// saves them all.
TEST(SqliteKeyValueStoreTest, ACommitThatCannotReachTheDiskKeepsItsValuesForTheNextOne) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    // Runs in a child because the size limit and the ignored signal hold for a whole process and
    // would otherwise hit the test program's own files too.
    const auto answer = RunInChild(
        [&path]() {
            std::string error;
            auto store = SqliteKeyValueStore::Open(path, error);
            if (store == nullptr) {
                return "failed to open: " + error + "\n";
            }
            platform::Engine engine;
            LogCapture capture;
            store->SetInt("LevelCounter", 2);
            // Saved before the limit is set, so the file already holds 2 for the counter when the
            // later commit fails to replace it.
            const bool firstSaved = store->Commit();
            // By default this signal ends a process that writes past its file size limit. Once it
            // is ignored, the write fails with an error that the store can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Lowers only the soft limit and keeps the hard one, since a process without special
            // rights cannot raise a hard limit again, and the limit is lifted further down.
            const rlimit noGrowth{0, limit.rlim_max};
            setrlimit(RLIMIT_FSIZE, &noGrowth);
            store->SetInt("LevelCounter", 3);
            store->SetString("Sound", std::string(200000, 'x'));
            store->SetBool("IsTight", true);
            // The second Commit runs only if the first one fails. Both should, and the pair shows
            // that a repeated failure is not reported again.
            const bool fullSaved = store->Commit() || store->Commit();
            // Read while the commits are failing, so these values come from what is still waiting,
            // not from the file, which holds 2 for the counter.
            const std::string seen = std::to_string(store->GetInt("LevelCounter", -1)) + " " +
                                     std::to_string(store->GetString("Sound").size()) + " " +
                                     (store->GetBool("IsTight") ? "tight" : "loose");
            setrlimit(RLIMIT_FSIZE, &limit);
            const bool laterSaved = store->Commit();
            std::string lines;
            // Each log line ends in a bar and not a newline, so the whole log fits on the fifth
            // line of the answer and its entries can be counted.
            for (const auto& line : capture.Lines()) {
                lines += std::string(platform::LogLevelName(line.level)) + ": " + line.message + "|";
            }
            return std::string(firstSaved ? "saved" : "failed") + "\n" + (fullSaved ? "saved" : "failed") +
                   "\n" + seen + "\n" + (laterSaved ? "saved" : "failed") + "\n" + lines + "\n";
        },
        false, folder.Path());
    ASSERT_TRUE(answer.has_value());
    const std::vector<std::string> lines = Lines(*answer);
    ASSERT_EQ(lines.size(), 5u) << *answer;
    EXPECT_EQ(lines[0], "saved");
    EXPECT_EQ(lines[1], "failed");
    EXPECT_EQ(lines[2], "3 200000 tight");
    EXPECT_EQ(lines[3], "saved");
    // The three values are the counter, the long text and the boolean written after the limit was
    // set.
    EXPECT_THAT(lines[4], StartsWith("error: Progress store " + path + ": could not save 3 values ("));
    EXPECT_THAT(lines[4], HasSubstr("saving is tried again at the end of every frame.|info: Progress store " +
                                    path + ": saving works again; nothing was lost.|"));
    // Two bars mean two log lines: one error for the two failed commits, and one message that
    // saving works again.
    EXPECT_EQ(std::count(lines[4].begin(), lines[4].end(), '|'), 2) << lines[4];

    // Opened in the parent after the child has gone, so the values have to come from the disk.
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("LevelCounter", -1), 3);
    EXPECT_EQ(store->GetString("Sound").size(), 200000u);
    EXPECT_TRUE(store->GetBool("IsTight"));
}

// Another program holds the write lock: commits fail at once (no frame waits on the lock), the failure
// is reported once, reads see the waiting values, and the first commit after the lock goes saves them.
TEST(SqliteKeyValueStoreTest, ACommitWhileAnotherProgramHoldsTheLockWaitsForTheNextFrame) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    platform::Engine engine;
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("LevelCounter", 1);
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Closes the second connection even when an assertion ends the test early. It is declared
    // after the store, so it goes first.
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> otherCloser(other, sqlite3_close_v2);
    // Takes SQLite's write lock and keeps it, because the transaction stays open until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture capture;
    store->SetInt("attempts", 0);
    store->SetInt("SewingState", 0);
    store->SetInt("LevelCounter", 2);
    // Stands for three frames ending while the lock is held. Each commit has to fail, yet only one
    // error line may come of it.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(store->Commit());
    }
    // The file still holds 1 from the first commit, so reading 2 shows that waiting values come
    // before saved ones.
    EXPECT_EQ(store->GetInt("LevelCounter"), 2);
    // Failed commits neither drop values nor count them again: there are three keys, so three are
    // pending after three attempts.
    EXPECT_EQ(store->PendingCount(), 3u);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines().front().level, LogLevel::Error);
    EXPECT_THAT(capture.Lines().front().message,
                StartsWith("Progress store " + path + ": could not save 3 values (database is locked"));

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);

    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    // Asks through the other connection, so the rows must really be in the database and not just
    // in the store's memory. The order is by bytes, which puts capital letters before small ones,
    // so "attempts" comes last.
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT key || '=' || int_value FROM progress ORDER BY key", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The text belongs to SQLite and is valid only until the next step, so it is copied into
        // the list at once.
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    EXPECT_EQ(rows, (std::vector<std::string>{"LevelCounter=2", "SewingState=0", "attempts=0"}));
}

// Values still waiting when the store closes are committed then.
TEST(SqliteKeyValueStoreTest, ClosingCommitsWhatWaits) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    {
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("OccasionType", 2);
        // The value is not saved yet and no Commit follows, so only the closing at the end of this
        // block can put it into the file.
        EXPECT_EQ(store->PendingCount(), 1u);
    }
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("OccasionType", -1), 2);
}

// A file the player may not read may still be a healthy store: it is refused and left, wherever it is.
TEST(SqliteKeyValueStoreTest, AnUnreadableFileIsRefusedAndLeftAsItIs) {
    for (const auto location :
         {SqliteKeyValueStore::Location::Given, SqliteKeyValueStore::Location::Default}) {
        SCOPED_TRACE(location == SqliteKeyValueStore::Location::Given ? "named by the player"
                                                                      : "at the default location");
        TempFolder folder;
        const std::string path = folder / "progress.db";
        {
            auto store = OpenOrFail(path);
            ASSERT_NE(store, nullptr);
            store->SetInt("LevelCounter", 4);
        }
        const std::string original = ReadBytes(path);
        // Takes away all rights, the owner's too. The bytes were read before this, because
        // afterwards an ordinary user could not read them.
        ASSERT_EQ(chmod(path.c_str(), 0), 0);

        // Answer lines: whether it opened and was refused, the message, how many lines were logged.
        const auto answer = RunWithoutRootRights(folder.Path(), [&path, location]() {
            LogCapture capture;
            SqliteKeyValueStore::OpenFailure failure;
            auto store = SqliteKeyValueStore::Open(path, failure, location);
            return std::string(store != nullptr  ? "opened"
                               : failure.refused ? "refused"
                                                 : "failed") +
                   "\n" + failure.message + "\n" + std::to_string(capture.Lines().size()) + "\n";
        });
        if (!answer) {
            GTEST_SKIP()
                << "running as root and could not switch to an unprivileged user to make a file unreadable";
        }
        const std::vector<std::string> lines = Lines(*answer);
        ASSERT_EQ(lines.size(), 3u) << *answer;
        EXPECT_EQ(lines[0], "refused");
        EXPECT_EQ(lines[1],
                  "Progress store " + path + " is left as it is: it can not be read (Permission denied).");
        EXPECT_EQ(lines[2], "0");

        // Gives the owner access again, which the comparison and the reopening below need when the
        // tests run as an ordinary user.
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(ReadBytes(path), original);
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            EXPECT_THAT(entry.path().filename().string(), testing::Not(HasSubstr("corrupt")));
        }
        // The file was healthy all along: once it can be read it opens and still holds 4, progress
        // that moving it aside would have lost.
        auto store = OpenOrFail(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("LevelCounter"), 4);
    }
}

// SQLite has to make files beside the database, so a folder that cannot be written stops the
// opening even when the file itself could be written. A file mode of 0 in the table means that no
// file is made, and the "@" in a reason stands for the store's folder, which is known only at run
// time.
TEST(SqliteKeyValueStoreTest, ProtectedLocationsFailWithoutTouchingTheFile) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {.name = "read-only file", .folderMode = 0700, .fileMode = 0400, .reason = "can not be written"},
        {.name = "read-only folder, no file yet",
         .folderMode = 0500,
         .fileMode = 0,
         .reason = "the folder @ can not be written: Permission denied"},
        {.name = "read-only folder holding the file",
         .folderMode = 0500,
         .fileMode = 0600,
         .reason = "the folder @ can not be written: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string storeFolder = folder / "store";
        const std::string path = storeFolder + "/progress.db";
        fs::create_directory(storeFolder);
        std::string original;
        if (c.fileMode != 0) {
            MakeFullStore(path);
            original = ReadBytes(path);
            ASSERT_EQ(chmod(path.c_str(), c.fileMode), 0);
        }
        // Protected last, because making the store above needs a folder that can still be written.
        ASSERT_EQ(chmod(storeFolder.c_str(), c.folderMode), 0);

        const auto answer = RunWithoutRootRights(folder.Path(), [&path]() {
            LogCapture capture;
            std::string error;
            auto store = SqliteKeyValueStore::Open(path, error);
            // The answer ends in the number of log lines without a newline after it, so the check
            // for an ending of "0" on its own line means that nothing was logged.
            return std::string(store == nullptr ? "failed\n" : "opened\n") + error + "\n" +
                   std::to_string(capture.Lines().size());
        });
        if (!answer) {
            GTEST_SKIP() << "running as root and could not switch to an unprivileged user to protect a file";
        }
        EXPECT_THAT(*answer, StartsWith("failed\nProgress store " + path + " cannot be opened: "));
        std::string reason = c.reason;
        if (const auto at = reason.find('@'); at != std::string::npos) {
            reason.replace(at, 1, storeFolder);
        }
        EXPECT_THAT(*answer, HasSubstr(reason));
        EXPECT_THAT(*answer, testing::EndsWith("\n0"));
        // Makes the folder writable again, since files cannot be removed from a folder without
        // write permission and the temporary folder has to be cleared.
        ASSERT_EQ(chmod(storeFolder.c_str(), 0700), 0);
        if (c.fileMode != 0) {
            EXPECT_EQ(ReadBytes(path), original);
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        // The store's lock file may stay beside it; nothing else is made.
        EXPECT_EQ(std::count_if(
                      fs::directory_iterator(storeFolder), fs::directory_iterator(),
                      [](const fs::directory_entry& entry) { return entry.path().extension() != ".lock"; }),
                  c.fileMode != 0 ? 1 : 0);
    }
}

// One running game per store: a second opening, from another process or this one, is refused naming the
// holder's process and leaves the file alone; the lock goes with its holder, even one killed outright,
// and the lock file such a holder leaves is no lock.
TEST(SqliteKeyValueStoreTest, AStoreHeldByAnotherRunIsRefusedNamingItsProcess) {
    TempFolder folder;
    const std::string path = folder / "progress.db";
    // Two pipes keep the processes in step. Through the first the child says that it has tried to
    // open the store; through the second the parent tells it to go on, so the lock is held for as
    // long as the parent needs.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        close(release[1]);
        std::string error;
        auto store = SqliteKeyValueStore::Open(path, error);
        const char opened = store != nullptr ? 'y' : 'n';
        if (write(ready[1], &opened, 1) != 1) {
            _exit(3);
        }
        char go = 0;
        // Blocks until the parent writes a byte or closes its end. Either lets the child go on, so
        // it is not left waiting if the parent gives up.
        if (read(release[0], &go, 1) < 0) {
            _exit(4);
        }
        // The child dies with the store open, so it has no chance to release the lock or remove
        // the lock file itself.
        kill(getpid(), SIGKILL);
        _exit(5);
    }
    close(ready[1]);
    close(release[0]);
    char opened = 0;
    // Waits for the child's answer before the parent tries the store. If the child dies first, the
    // read gives 0 bytes and this becomes false.
    const bool childOpened = read(ready[0], &opened, 1) == 1 && opened == 'y';
    const std::string before = ReadBytes(path);

    LogCapture capture;
    SqliteKeyValueStore::OpenFailure failure;
    // Uses the default location, where a file that cannot be used may be moved aside, to show that
    // one in use is left alone even there.
    const bool secondOpened =
        SqliteKeyValueStore::Open(path, failure, SqliteKeyValueStore::Location::Default) != nullptr;
    const std::string afterRefusal = ReadBytes(path);
    EXPECT_EQ(write(release[1], "x", 1), 1);
    close(release[1]);
    close(ready[0]);
    int status = 0;
    // Nothing between the fork and this wait may end the test early, or the child would stay
    // behind unreaped. That is why the result of its opening is asserted only on the next line.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(childOpened);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    EXPECT_FALSE(secondOpened);
    EXPECT_TRUE(failure.refused);
    EXPECT_EQ(failure.message, "Progress store " + path + " is in use by process " + std::to_string(child) +
                                   " (its lock file is " + path + ".lock).");
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(afterRefusal, before);

    // The lock file outlived its holder, yet the opening below must succeed: what counts is the
    // lock that went with the process, not the file.
    ASSERT_TRUE(fs::exists(path + ".lock"));
    auto store = OpenOrFail(path);
    ASSERT_NE(store, nullptr);
    // The new holder replaces the old number with its own, which is where a refusal can find the
    // process to name.
    EXPECT_EQ(ReadBytes(path + ".lock"), std::to_string(getpid()) + "\n");

    SqliteKeyValueStore::OpenFailure again;
    // The same process is refused as well, so two stores in one run cannot write to one file. The
    // message then names this process.
    EXPECT_EQ(SqliteKeyValueStore::Open(path, again), nullptr);
    EXPECT_THAT(again.message, HasSubstr(" is in use by process " + std::to_string(getpid()) + " "));
    // Closing the store frees the lock, so the path can be opened again within the same process.
    store.reset();
    EXPECT_NE(OpenOrFail(path), nullptr);
}

} // namespace
