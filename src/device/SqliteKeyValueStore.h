// SqliteKeyValueStore: the progress store on disk, one SQLite database per installation.
//
// A commit writes all waiting values in one fsynced transaction (WAL journal, synchronous=FULL): once it
// returns they are on disk together, and a killed process or a power cut loses only what was not yet
// committed, never part of a commit. A commit that finds the database locked fails at once rather than
// wait, so a frame never stalls on it.
//
// A file that cannot be read as our store is never deleted: it is moved aside next to itself, reported,
// and a fresh store takes its place. A healthy file is never moved: one another running game holds (see
// StoreLock), one that may not be read, one a newer game wrote, and, when the player named the file, one
// that is not an SQLite database or holds more than the game's table, are refused and left as they are.
// Nothing in a file runs: triggers, views and schema functions are off (SQLite's defensive settings).
#pragma once

#include "device/StoreLock.h"
#include "platform/data/KeyValueStore.h"

#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace device {

class SqliteKeyValueStore : public platform::KeyValueStore {
public:
    // The layout this code reads and writes, kept in the database's user_version.
    static constexpr int kSchemaVersion = 1;

    // Given: the player named the file, so a file that is not the game's is refused rather than moved.
    // Default: the game's own location, where such a file is set aside as damaged.
    enum class Location { Given, Default };
    struct OpenFailure {
        std::string message;
        // The file is left as it is and must not be played over from memory either (it is in use, may
        // not be read, or is not the game's).
        bool refused = false;
    };

    // Opens or creates the store at `path`, creating its folder and taking its lock; null with `failure`
    // set when that fails.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, OpenFailure& failure,
                                                     Location location = Location::Given);
    // The same, with only the message.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::string& path, std::string& error,
                                                     Location location = Location::Given);

    // Where a damaged file at `path` goes: `<path>.corrupt-<stamp>`, with `-1`, `-2`... added while that
    // name (or its -wal or -shm) is taken.
    static std::string AsidePathFor(const std::string& path, const std::string& stamp);

    ~SqliteKeyValueStore() override;

    const std::string& Path() const { return path_; }
    // Where an unreadable file found at open was moved; empty when none was.
    const std::string& MovedAsidePath() const { return movedAsidePath_; }

protected:
    std::optional<int> ReadInt(const std::string& key) const override;
    std::optional<std::string> ReadString(const std::string& key) const override;
    bool Contains(const std::string& key) const override;
    bool WriteAll(const Values& values, std::string& error) override;
    std::string Describe() const override;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
    struct Attempt;

    SqliteKeyValueStore(std::string path, StoreLock lock, Database database);
    static Attempt TryOpen(const std::string& path);
    bool Prepare(std::string& error);
    // Binds `key` as the first parameter and steps once; the step's result code.
    int Run(sqlite3_stmt* statement, const std::string& key) const;
    // Runs a look-up; true when it found a row, and a logged error when it failed.
    bool FindKey(sqlite3_stmt* statement, const std::string& key) const;
    // One value's insert or replacement inside the open transaction; SQLITE_OK when done.
    int Upsert(const std::string& key, const Value& value);
    void ReportFailure(int code, const std::string& key, const char* action) const;

    std::string path_;
    std::string movedAsidePath_;
    // Let go only once the connection is closed.
    StoreLock lock_;
    // Declared before the statements so they are finalized before the connection closes.
    Database database_;
    Statement selectInt_;
    Statement selectText_;
    Statement selectKey_;
    Statement upsertInt_;
    Statement upsertText_;
};

} // namespace device
