// Runs the real hemline program on progress stores in trouble and reads what it observably did: its exit
// status, its messages, its trace and what the store holds afterwards.
#include "device/SqliteKeyValueStore.h"
#include "support/HemlineRun.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>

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

} // namespace
