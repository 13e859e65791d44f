#include "device/SqliteKeyValueStore.h"

#include "device/StoreLocation.h"
#include "device/StoreLock.h"
#include "platform/core/Log.h"

#include <sqlite3.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <variant>
#include <vector>

namespace device {
namespace {

// How long opening and closing wait for another program holding the write lock; a frame's commit does
// not wait at all and tries again at the next frame.
constexpr int kBusyTimeoutMilliseconds = 2000;
constexpr std::string_view kHeaderMagic{"SQLite format 3\0", 16};
constexpr std::size_t kHeaderSize = 100;
// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

// The table exactly as this game creates it; sqlite_schema keeps this text, and a store whose schema
// holds anything else is not one the game wrote.
constexpr const char* kCreateTable = "CREATE TABLE progress ("
                                     "  key TEXT PRIMARY KEY NOT NULL,"
                                     "  int_value INTEGER,"
                                     "  text_value TEXT,"
                                     "  CHECK ((int_value IS NULL) != (text_value IS NULL))"
                                     ") WITHOUT ROWID";
constexpr const char* kSchemaQuery = "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name";
constexpr const char* kSelectInt = "SELECT int_value FROM progress WHERE key = ?1 AND int_value IS NOT NULL";
constexpr const char* kSelectText =
    "SELECT text_value FROM progress WHERE key = ?1 AND text_value IS NOT NULL";
constexpr const char* kSelectKey = "SELECT 1 FROM progress WHERE key = ?1";
constexpr const char* kUpsertInt = "INSERT INTO progress (key, int_value, text_value) VALUES (?1, ?2, NULL) "
                                   "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, "
                                   "text_value = NULL";
constexpr const char* kUpsertText = "INSERT INTO progress (key, int_value, text_value) VALUES (?1, NULL, ?2) "
                                    "ON CONFLICT (key) DO UPDATE SET int_value = NULL, "
                                    "text_value = excluded.text_value";

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Codes that say the bytes on disk are not a store we can read, as opposed to a problem of the location.
bool MeansUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_IOERR_READ ||
           code == SQLITE_IOERR_SHORT_READ;
}

bool MeansDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string ErrorText(sqlite3* database, int code) {
    std::string text = database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(code);
    const int systemError = database != nullptr ? sqlite3_system_errno(database) : 0;
    if (systemError != 0 && (code & 0xff) != SQLITE_CORRUPT && (code & 0xff) != SQLITE_NOTADB) {
        text += std::string(" (") + std::strerror(systemError) + ")";
    } else if ((code & 0xff) == SQLITE_IOERR) {
        // The extended code tells a failed write from a failed sync or lock when errno is gone.
        text += " (code " + std::to_string(code) + ")";
    }
    return text;
}

// Resets a shared statement when a read or write is done with it, so it holds no lock between calls.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The first column of every row of a fixed query (pragmas and schema look-ups).
int QueryColumn(sqlite3* database, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return code;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.emplace_back(text != nullptr ? text : "");
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return text.data();
}

std::string CompanionNotMoved(const std::string& aside, const std::string& companion, int reason) {
    return "moved it to " + aside + " but cannot move " + companion + ": " + std::strerror(reason);
}

// Moves the file and its companions aside; the aside path, or nullopt with `error` set.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    const std::string aside = SqliteKeyValueStore::AsidePathFor(path, TimeStamp());
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot move it to " + aside + ": " + std::strerror(errno);
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        // A companion left behind would be read as part of the fresh store, so it must go too.
        if (Exists(companion) && std::rename(companion.c_str(), (aside + suffix).c_str()) != 0) {
            const int reason = errno;
            error = CompanionNotMoved(aside, companion, reason);
            return std::nullopt;
        }
    }
    return aside;
}

// Unreadable: damaged (it fails SQLite's checks, or our table is not as we make it), set aside. Foreign: a
// healthy file that is not the game's (not a database, or a schema with more than our table): refused when
// the player named it, set aside at the default location. Refused: never touched (another process holds it,
// it may not be read, a newer game wrote it). Failed: the location can not be used.
enum class OpenOutcome { Opened, Unreadable, Foreign, Refused, Failed };

} // namespace

struct SqliteKeyValueStore::Attempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    Database database;
    std::string reason;
};

namespace {

struct FileCheck {
    OpenOutcome outcome = OpenOutcome::Opened;
    std::string reason;
};

// Looks at the file before SQLite does, so that bytes which are plainly not a database reach the aside
// file exactly as they were, companions included.
FileCheck CheckFile(const std::string& path) {
    // SQLite makes its journal files beside the database, and on failure reports the errno of its last
    // fallback attempt; say plainly when the folder is the problem.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return {OpenOutcome::Failed, "the folder " + folder + " can not be written: " + std::strerror(errno)};
    }
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return {};
        }
        return {OpenOutcome::Failed, std::strerror(errno)};
    }
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {OpenOutcome::Failed, "it is not a regular file"};
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        if (reason == EACCES || reason == EPERM) {
            return {OpenOutcome::Refused, std::string("it can not be read (") + std::strerror(reason) + ")"};
        }
        return {OpenOutcome::Failed, std::strerror(reason)};
    }
    std::array<char, kHeaderSize> header{};
    std::size_t got = 0;
    while (got < header.size()) {
        const ssize_t n = read(fd, header.data() + got, header.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            const int reason = errno;
            close(fd);
            return {OpenOutcome::Unreadable, std::strerror(reason)};
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got == 0) {
        return {}; // an empty file is a new database
    }
    if (got < header.size() || std::string_view(header.data(), kHeaderMagic.size()) != kHeaderMagic) {
        return {OpenOutcome::Foreign, "it is not an SQLite database"};
    }
    return {};
}

FileCheck Failure(sqlite3* handle, int failed) {
    return {MeansUnreadable(failed) ? OpenOutcome::Unreadable : OpenOutcome::Failed,
            ErrorText(handle, failed)};
}

// Nothing a file brings may run: no triggers or views, no functions from its schema, and no way for SQL
// to damage the file on purpose. Set before the schema is first read.
FileCheck Defend(sqlite3* handle) {
    constexpr std::array<std::pair<int, int>, 4> settings{{
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    }};
    for (const auto& [option, value] : settings) {
        int now = -1;
        if (sqlite3_db_config(handle, option, value, &now) != SQLITE_OK || now != value) {
            return {OpenOutcome::Failed, "SQLite refused a safety setting (" + std::to_string(option) + ")"};
        }
    }
    if (const int code = sqlite3_exec(handle, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
        code != SQLITE_OK) {
        return Failure(handle, code);
    }
    return {};
}

// What sqlite_schema holds besides the game's own table, named for the message; empty when nothing.
// Sets `hasTable` and `tableMatches` for the progress table.
std::string ForeignObjects(const std::vector<std::vector<std::string>>& schema, bool& hasTable,
                           bool& tableMatches) {
    std::string foreign;
    for (const auto& row : schema) {
        const std::string& type = row[0];
        const std::string& name = row[1];
        if (type == "table" && name == "progress") {
            hasTable = true;
            tableMatches = row[3] == kCreateTable;
            continue;
        }
        if (type == "index" && row[2] == "progress" && name.starts_with("sqlite_autoindex_progress_") &&
            row[3].empty()) {
            continue;
        }
        foreign += (foreign.empty() ? "" : ", ") + type + " \"" + name + "\"";
    }
    return foreign;
}

// Every row of the schema table as four texts (NULL reads as empty).
int ReadSchema(sqlite3* database, std::vector<std::vector<std::string>>& schema) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, kSchemaQuery, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return code;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string>& row = schema.emplace_back();
        for (int column = 0; column < 4; ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            row.emplace_back(text != nullptr ? text : "");
        }
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Checks what an opened file holds: of a schema version this game reads, intact, and holding exactly the
// table this game creates. Sets `version` (0 for a new, empty database).
FileCheck CheckContents(sqlite3* handle, int& version) {
    std::vector<std::string> rows;
    int code = QueryColumn(handle, "PRAGMA user_version", rows);
    if (code != SQLITE_OK) {
        return Failure(handle, code);
    }
    version = rows.empty() ? 0 : std::atoi(rows.front().c_str());
    if (version > SqliteKeyValueStore::kSchemaVersion) {
        return {OpenOutcome::Refused, "it was written by a newer version of the game (schema version " +
                                          std::to_string(version) + "; this one reads version " +
                                          std::to_string(SqliteKeyValueStore::kSchemaVersion) + ")"};
    }

    rows.clear();
    if ((code = QueryColumn(handle, "PRAGMA quick_check", rows)) != SQLITE_OK) {
        return Failure(handle, code);
    }
    if (rows.size() != 1 || rows.front() != "ok") {
        return {OpenOutcome::Unreadable,
                "integrity check failed: " + (rows.empty() ? std::string("no result") : rows.front())};
    }
    if (version < 0) {
        return {OpenOutcome::Unreadable, "schema version " + std::to_string(version)};
    }

    std::vector<std::vector<std::string>> schema;
    if ((code = ReadSchema(handle, schema)) != SQLITE_OK) {
        return Failure(handle, code);
    }
    bool hasTable = false;
    bool tableMatches = false;
    if (const std::string foreign = ForeignObjects(schema, hasTable, tableMatches); !foreign.empty()) {
        return {OpenOutcome::Foreign, "it holds more than the game's progress table (" + foreign + ")"};
    }
    if (version == 0 && hasTable) {
        return {OpenOutcome::Unreadable, "it holds tables but no schema version"};
    }
    if (version == SqliteKeyValueStore::kSchemaVersion && !tableMatches) {
        return {OpenOutcome::Unreadable, "the progress table has an unexpected layout"};
    }
    return {};
}

// Makes every write durable when it returns, and creates the schema in a new database.
FileCheck SetUp(sqlite3* handle, int version, const std::string& path) {
    // WAL with FULL sync: each commit is fsynced before it returns, and readers never see a torn write.
    std::vector<std::string> rows;
    int code = QueryColumn(handle, "PRAGMA journal_mode = WAL", rows);
    if (code != SQLITE_OK) {
        return Failure(handle, code);
    }
    if (rows.empty() || rows.front() != "wal") {
        // Still durable with FULL sync; only concurrent readers lose out.
        platform::Log::Warning("Progress store " + path +
                               " can not use a write-ahead log; using journal mode " +
                               (rows.empty() ? std::string("unknown") : rows.front()) + ".");
    }
    if ((code = sqlite3_exec(handle, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return Failure(handle, code);
    }
    const std::string createSchema =
        std::string("BEGIN IMMEDIATE;") + kCreateTable +
        ";PRAGMA user_version = " + std::to_string(SqliteKeyValueStore::kSchemaVersion) + ";COMMIT;";
    if (version == 0 &&
        (code = sqlite3_exec(handle, createSchema.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
        FileCheck failed = Failure(handle, code);
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return {};
}

} // namespace

void SqliteKeyValueStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void SqliteKeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, StoreLock lock, Database database)
    : path_(std::move(path)), lock_(std::move(lock)), database_(std::move(database)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Closing may wait for another writer a while; a frame's commit does not, so play never stalls.
    sqlite3_busy_timeout(database_.get(), kBusyTimeoutMilliseconds);
    CommitBeforeClosing();
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, std::string& error,
                                                               Location location) {
    OpenFailure failure;
    auto store = Open(path, failure, location);
    error = std::move(failure.message);
    return store;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::string& path, OpenFailure& failure,
                                                               Location location) {
    const std::filesystem::path file(path);
    std::string reason;
    auto fail = [&failure, &path](const std::string& why, bool refused) {
        failure = {refused ? "Progress store " + path + " " + why + "."
                           : "Progress store " + path + " cannot be opened: " + why + ".",
                   refused};
        return nullptr;
    };
    if (file.has_parent_path() && !StoreLocation::EnsureFolder(file.parent_path().string(), reason)) {
        return fail(reason, false);
    }
    // Before anything looks at the file: a second copy of the game must not move it aside or create it.
    std::optional<StoreLock> lock;
    switch (StoreLock::Acquire(path, lock, reason)) {
    case StoreLock::Outcome::Held:
        break;
    case StoreLock::Outcome::InUse:
        return fail(reason, true);
    case StoreLock::Outcome::Failed:
        return fail(reason, false);
    }

    Attempt attempt = TryOpen(path);
    std::string aside;
    const bool setAside = attempt.outcome == OpenOutcome::Unreadable ||
                          (attempt.outcome == OpenOutcome::Foreign && location == Location::Default);
    if (setAside) {
        // Close before moving: the connection must not write into the file once it has a new name.
        attempt.database.reset();
        std::string moveError;
        std::optional<std::string> moved = MoveAside(path, moveError);
        if (!moved) {
            return fail("could not be read (" + attempt.reason + ") and " + moveError, false);
        }
        aside = *moved;
        platform::Log::Warning("Progress store " + path + " could not be read (" + attempt.reason +
                               "); moved it to " + aside + " and starting from defaults.");
        attempt = TryOpen(path);
    }
    if (attempt.outcome == OpenOutcome::Refused || attempt.outcome == OpenOutcome::Foreign) {
        return fail("is left as it is: " + attempt.reason, true);
    }
    if (attempt.outcome != OpenOutcome::Opened) {
        return fail(attempt.reason, false);
    }

    std::unique_ptr<SqliteKeyValueStore> store(
        new SqliteKeyValueStore(path, std::move(*lock), std::move(attempt.database)));
    if (!store->Prepare(reason)) {
        return fail(reason, false);
    }
    store->movedAsidePath_ = aside;
    sqlite3_busy_timeout(store->database_.get(), 0);
    return store;
}

SqliteKeyValueStore::Attempt SqliteKeyValueStore::TryOpen(const std::string& path) {
    const FileCheck check = CheckFile(path);
    if (check.outcome != OpenOutcome::Opened) {
        return {check.outcome, nullptr, check.reason};
    }

    sqlite3* handle = nullptr;
    const int code =
        sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database database(handle);
    if (code != SQLITE_OK) {
        return {OpenOutcome::Failed, nullptr, ErrorText(handle, code)};
    }
    sqlite3_extended_result_codes(handle, 1);
    if (FileCheck defended = Defend(handle); defended.outcome != OpenOutcome::Opened) {
        return {defended.outcome, nullptr, std::move(defended.reason)};
    }
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    if (sqlite3_db_readonly(handle, "main") == 1) {
        return {OpenOutcome::Failed, nullptr, "the file can not be written"};
    }

    int version = 0;
    if (FileCheck contents = CheckContents(handle, version); contents.outcome != OpenOutcome::Opened) {
        return {contents.outcome, nullptr, std::move(contents.reason)};
    }
    if (FileCheck setUp = SetUp(handle, version, path); setUp.outcome != OpenOutcome::Opened) {
        return {setUp.outcome, nullptr, std::move(setUp.reason)};
    }
    return {OpenOutcome::Opened, std::move(database), {}};
}

std::string SqliteKeyValueStore::AsidePathFor(const std::string& path, const std::string& stamp) {
    const std::string base = path + ".corrupt-" + stamp;
    auto taken = [](const std::string& candidate) {
        if (Exists(candidate)) {
            return true;
        }
        for (const char* suffix : kCompanionSuffixes) {
            if (Exists(candidate + suffix)) {
                return true;
            }
        }
        return false;
    };
    std::string candidate = base;
    for (int counter = 1; taken(candidate); ++counter) {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

bool SqliteKeyValueStore::Prepare(std::string& error) {
    const std::array<std::pair<Statement*, const char*>, 5> statements{{
        {&selectInt_, kSelectInt},
        {&selectText_, kSelectText},
        {&selectKey_, kSelectKey},
        {&upsertInt_, kUpsertInt},
        {&upsertText_, kUpsertText},
    }};
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        const int code =
            sqlite3_prepare_v3(database_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement->reset(prepared);
        if (code != SQLITE_OK) {
            error = ErrorText(database_.get(), code);
            return false;
        }
    }
    return true;
}

std::optional<int> SqliteKeyValueStore::ReadInt(const std::string& key) const {
    sqlite3_stmt* statement = selectInt_.get();
    StatementUse use(statement);
    if (!FindKey(statement, key)) {
        return std::nullopt;
    }
    // Other packages share the store; a real number or a 64-bit value is not one of our integers.
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    if (value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> SqliteKeyValueStore::ReadString(const std::string& key) const {
    sqlite3_stmt* statement = selectText_.get();
    StatementUse use(statement);
    if (!FindKey(statement, key)) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
}

bool SqliteKeyValueStore::Contains(const std::string& key) const {
    sqlite3_stmt* statement = selectKey_.get();
    StatementUse use(statement);
    return FindKey(statement, key);
}

bool SqliteKeyValueStore::WriteAll(const Values& values, std::string& error) {
    sqlite3* database = database_.get();
    int code = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto it = values.begin(); code == SQLITE_OK && it != values.end(); ++it) {
        code = Upsert(it->first, it->second);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) {
        return true;
    }
    error = "Progress store " + path_ + ": could not save " + std::to_string(values.size()) +
            (values.size() == 1 ? " value (" : " values (") + ErrorText(database, code) + ")";
    if (sqlite3_get_autocommit(database) == 0) {
        // Nothing of a failed frame may stay half-written for the next commit to finish.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return false;
}

int SqliteKeyValueStore::Upsert(const std::string& key, const Value& value) {
    const bool isInt = std::holds_alternative<int>(value);
    sqlite3_stmt* statement = isInt ? upsertInt_.get() : upsertText_.get();
    StatementUse use(statement);
    int code = isInt ? sqlite3_bind_int64(statement, 2, std::get<int>(value))
                     : BindText(statement, 2, std::get<std::string>(value));
    if (code == SQLITE_OK) {
        code = Run(statement, key);
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string SqliteKeyValueStore::Describe() const {
    return "Progress store " + path_;
}

int SqliteKeyValueStore::Run(sqlite3_stmt* statement, const std::string& key) const {
    const int code = BindText(statement, 1, key);
    return code == SQLITE_OK ? sqlite3_step(statement) : code;
}

bool SqliteKeyValueStore::FindKey(sqlite3_stmt* statement, const std::string& key) const {
    const int code = Run(statement, key);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        ReportFailure(code, key, "read");
    }
    return code == SQLITE_ROW;
}

void SqliteKeyValueStore::ReportFailure(int code, const std::string& key, const char* action) const {
    const std::string detail = ErrorText(database_.get(), code);
    if (MeansDamaged(code)) {
        platform::Log::Error("Progress store " + path_ + " is damaged (" + detail + "); could not " + action +
                             " \"" + key + "\".");
        return;
    }
    platform::Log::Error("Progress store " + path_ + ": could not " + action + " \"" + key + "\" (" + detail +
                         ").");
}

} // namespace device
