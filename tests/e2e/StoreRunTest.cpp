// Runs the real hemline program on progress stores in trouble and reads what it observably did: its exit
// status, its messages, its trace and what the store holds afterwards.
#include "device/SqliteKeyValueStore.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::RunResult;

namespace {

// 30 s of the perfect bot: the first customer's entry is done and the order goes on.
constexpr const char* kShortPlay = "--autoplay perfect --seconds 30";

class StoreRunTest : public ::testing::Test {
protected:
    testing_support::TempFolder temp{"hemline-store-e2e"};
    const fs::path folder = temp.Path();

    RunResult Hemline(const fs::path& store, const std::string& arguments) {
        return testing_support::RunHemline(folder / "trace.jsonl",
                                           "--store '" + store.string() + "' " + arguments);
    }
};

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection OpenConnection(const fs::path& path) {
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    return {handle, sqlite3_close_v2};
}

int CountOf(const std::string& text, const std::string& piece) {
    int count = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

// Another program holds the store's write lock for the whole run: every commit fails, yet the game reads
// what it wrote and plays exactly as on a free store; the failure is one message, and the values lost at
// the end another.
TEST_F(StoreRunTest, AStoreLockedByAnotherProgramDoesNotStopPlay) {
    const fs::path locked = folder / "locked.db";
    {
        std::string error;
        ASSERT_NE(device::SqliteKeyValueStore::Open(locked.string(), error), nullptr) << error;
    }
    const Connection other = OpenConnection(locked);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const RunResult run = Hemline(locked, kShortPlay);
    const RunResult free = Hemline(folder / "free.db", kShortPlay);

    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(free.status, 0) << free.output;
    ASSERT_FALSE(run.trace.empty());
    ASSERT_FALSE(free.trace.empty());
    EXPECT_GE(free.trace.back()["levels"], 1);
    EXPECT_EQ(run.trace.back()["levels"], free.trace.back()["levels"]);
    EXPECT_EQ(run.trace.back()["store"], free.trace.back()["store"]);
    EXPECT_EQ(CountOf(run.output, "Progress store " + locked.string() + ": could not save"), 2) << run.output;
    EXPECT_EQ(CountOf(run.output, "database is locked"), 2) << run.output;
    EXPECT_EQ(CountOf(run.output, "saving is tried again at the end of every frame"), 1) << run.output;
    EXPECT_EQ(CountOf(run.output, "are lost as the store closes"), 1) << run.output;
    EXPECT_EQ(CountOf(free.output, "could not save"), 0) << free.output;

    ASSERT_EQ(sqlite3_exec(other.get(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string error;
    const auto store = device::SqliteKeyValueStore::Open(locked.string(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(store->HasKey("LevelCounter"));
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store the game wrote, holding one level's progress; its bytes.
std::string MakeStore(const fs::path& path) {
    {
        std::string error;
        auto store = device::SqliteKeyValueStore::Open(path.string(), error);
        EXPECT_NE(store, nullptr) << error;
        if (store != nullptr) {
            store->SetInt("LevelCounter", 2);
        }
    }
    return ReadBytes(path);
}

bool AnythingSetAside(const fs::path& folder) {
    return std::any_of(fs::recursive_directory_iterator(folder), fs::recursive_directory_iterator(),
                       [](const fs::directory_entry& entry) {
                           return entry.path().filename().string().find(".corrupt-") != std::string::npos;
                       });
}

// One file named for two outputs, however spelled, is refused before anything is opened: the trace is
// opened first and would empty the store.
TEST_F(StoreRunTest, OneFileNamedForTwoOutputsIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::string store;
        // The rest of the command line, naming the second output.
        std::string other;
        bool storeExists = true;
    };
    fs::create_directory(folder / "sub");
    const std::string store = (folder / "progress.db").string();
    const std::vector<Case> cases = {
        {.name = "the same path", .store = store, .other = "--headless --frames 2 --trace '" + store + "'"},
        {.name = "another spelling",
         .store = store,
         .other = "--headless --frames 2 --trace '" + (folder / "sub" / ".." / "." / "progress.db").string() +
                  "'"},
        {.name = "a hard link",
         .store = store,
         .other = "--headless --frames 2 --trace '" + (folder / "hard-link").string() + "'"},
        {.name = "a symbolic link",
         .store = store,
         .other = "--headless --frames 2 --trace '" + (folder / "soft-link").string() + "'"},
        {.name = "a picture", .store = store, .other = "--screenshot '" + store + "' --at 1"},
        {.name = "no file yet",
         .store = (folder / "new.db").string(),
         .other = "--headless --frames 2 --trace '" + (folder / "sub" / ".." / "new.db").string() + "'",
         .storeExists = false},
    };
    const std::string original = MakeStore(store);
    fs::create_hard_link(store, folder / "hard-link");
    fs::create_symlink(store, folder / "soft-link");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = testing_support::RunHemlineCommand("--store '" + c.store + "' " + c.other);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(CountOf(run.output, "\n"), 1) << run.output;
        EXPECT_NE(run.output.find("hemline: --store and --"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(" name the same file ("), std::string::npos) << run.output;
        if (c.storeExists) {
            EXPECT_EQ(ReadBytes(c.store), original);
        } else {
            EXPECT_FALSE(fs::exists(c.store));
        }
    }
    EXPECT_FALSE(AnythingSetAside(folder));
}

// Healthy files that are not this game's store to open are left byte for byte, with one message and
// status 2: a file the player named that is not an SQLite database (the game's own scene) or holds more
// than the game's table, and a store a newer game wrote, even at the game's own location.
TEST_F(StoreRunTest, HealthyFilesNotOursToOpenAreRefusedAndLeftAsTheyAre) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& path)> make;
        const char* reason;
        bool atDefault = false;
    };
    const std::vector<Case> cases = {
        {.name = "the shop's scene",
         .make =
             [](const fs::path& path) {
                 fs::copy_file(fs::path(HEMLINE_ASSETS_DIR) / "scenes" / "shop.json", path);
             },
         .reason = "it is not an SQLite database"},
        {.name = "a store with a trigger",
         .make =
             [](const fs::path& path) {
                 MakeStore(path);
                 const Connection connection = OpenConnection(path);
                 ASSERT_EQ(
                     sqlite3_exec(connection.get(),
                                  "CREATE TRIGGER grow AFTER UPDATE ON progress BEGIN "
                                  "INSERT INTO progress (key, int_value) VALUES (new.key || 'x', 1); END",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
             },
         .reason = "it holds more than the game's progress table (trigger \"grow\")"},
        {.name = "a newer store at the game's own location",
         .make =
             [](const fs::path& path) {
                 MakeStore(path);
                 const Connection connection = OpenConnection(path);
                 ASSERT_EQ(
                     sqlite3_exec(connection.get(), "PRAGMA user_version = 2", nullptr, nullptr, nullptr),
                     SQLITE_OK);
             },
         .reason = "it was written by a newer version of the game",
         .atDefault = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder data{"hemline-store-data"};
        fs::create_directory(fs::path(data.Path()) / "hemline");
        const fs::path path = fs::path(data.Path()) / "hemline" / "progress.db";
        c.make(path);
        const std::string original = ReadBytes(path);
        const RunResult run =
            c.atDefault
                ? testing_support::RunHemlineCommand("--headless --frames 2",
                                                     "XDG_DATA_HOME='" + data.Path() + "'")
                : testing_support::RunHemlineCommand("--headless --frames 2 --store '" + path.string() + "'");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "hemline: Progress store " + path.string() + " is left as it is: " + c.reason +
                                  (c.atDefault ? " (schema version 2; this one reads version 1).\n" : ".\n"));
        EXPECT_EQ(ReadBytes(path), original);
        EXPECT_FALSE(AnythingSetAside(data.Path()));
    }
}

// While one game holds a store, a second run on it says which process holds it and ends with status 2,
// whether it was named or is the default; once the first lets go, the next run plays on it.
TEST_F(StoreRunTest, ASecondGameOnTheSameStoreSaysWhichProcessHoldsIt) {
    fs::create_directory(folder / "hemline");
    const fs::path path = folder / "hemline" / "progress.db";
    const std::string original = MakeStore(path);
    const std::string inUse = "hemline: Progress store " + path.string() + " is in use by process " +
                              std::to_string(getpid()) + " (its lock file is " + path.string() + ".lock).\n";
    {
        std::string error;
        const auto holder = device::SqliteKeyValueStore::Open(path.string(), error);
        ASSERT_NE(holder, nullptr) << error;
        const RunResult named =
            testing_support::RunHemlineCommand("--headless --frames 2 --store '" + path.string() + "'");
        const RunResult byDefault = testing_support::RunHemlineCommand(
            "--headless --frames 2", "XDG_DATA_HOME='" + folder.string() + "'");
        EXPECT_EQ(named.status, 2);
        EXPECT_EQ(named.output, inUse);
        EXPECT_EQ(byDefault.status, 2);
        EXPECT_EQ(byDefault.output, inUse);
        EXPECT_EQ(ReadBytes(path), original);
    }
    const RunResult after = Hemline(path, "--frames 2");
    EXPECT_EQ(after.status, 0) << after.output;
    ASSERT_FALSE(after.trace.empty());
    EXPECT_EQ(after.trace.back()["store"]["LevelCounter"], 2);
}

} // namespace
