/*
 * Keeps a history of conflict records in a table of an existing SQLite file, through a connection
 * of its own. Open connects read-write without creating the file, sets the busy timeout and adds
 * the table when it is missing; any failure becomes a stored message that every later call returns
 * instead of working. Append inserts one row and trims the table to the newest kKept rows inside
 * one write transaction. Newest reads every row back, newest first, turning the stored time text
 * into date fields again.
 */
#include "settings/SqliteConflictLog.h"

#include <sqlite3.h>

#include <cstdio>

namespace corvane {
namespace {

// The log waits for another connection's write as the settings do.
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kCreateTable = R"sql(
CREATE TABLE IF NOT EXISTS conflict_log(
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    at      TEXT NOT NULL,
    weekday INTEGER NOT NULL,
    program INTEGER NOT NULL,
    ring1   INTEGER NOT NULL,
    ring2   INTEGER NOT NULL
);
)sql";

// "2026-12-07 07:00:14", which sorts as it reads and which a person reads in the file.
std::string StoredMoment(const LocalDateTime& when) {
    // snprintf truncates instead of overflowing should a field print wider than expected.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.Year, when.Month, when.Day, when.Hour,
                  when.Minute, when.Second);
    return text;
}

// A statement that finalises itself.
class Statement {
public:
    // A failed prepare leaves handle_ null, and finalising a null statement does nothing, so the
    // destructor needs no check.
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr); }
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* operator*() const { return handle_; }

private:
    sqlite3_stmt* handle_ = nullptr;
    int rc_;
};

}  // namespace

std::unique_ptr<SqliteConflictLog> SqliteConflictLog::Open(const std::string& path) {
    sqlite3* db = nullptr;
    // Never creates the file: the store has made it already, or the path is wrong.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle, whose message is more specific than the bare
        // code; closing a null handle does nothing.
        std::string error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return std::unique_ptr<SqliteConflictLog>(new SqliteConflictLog(nullptr, "cannot open " + path + ": " + error));
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<SqliteConflictLog> log(new SqliteConflictLog(db, {}));
    // A table that cannot be made does not stop the log from being returned: its message is kept
    // in openError_, and Append and Newest answer with it.
    if (StoreResult created = log->Execute(kCreateTable); !created.ok()) {
        log->openError_ = created.text;
    }
    return log;
}

SqliteConflictLog::~SqliteConflictLog() {
    sqlite3_close(db_);
}

StoreResult SqliteConflictLog::Execute(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? StoreResult::Success() : Failure();
}

StoreResult SqliteConflictLog::Failure() const {
    return StoreResult::Failure(sqlite3_errmsg(db_));
}

StoreResult SqliteConflictLog::Append(const ConflictRecord& record) {
    if (!openError_.empty()) {
        return StoreResult::Failure(openError_);
    }
    // Taking the write lock first makes the insert and the trim one unit, and the busy timeout
    // lets it wait for another writer.
    if (StoreResult begun = Execute("BEGIN IMMEDIATE"); !begun.ok()) {
        return begun;
    }
    const std::string moment = StoredMoment(record.when);
    StoreResult result = StoreResult::Success();
    {
        Statement insert(db_,
                         "INSERT INTO conflict_log(at, weekday, program, ring1, ring2) VALUES(?1, ?2, ?3, ?4, ?5)");
        if (insert.Prepared()) {
            // SQLITE_STATIC is enough because moment outlives the statement.
            sqlite3_bind_text(*insert, 1, moment.c_str(), static_cast<int>(moment.size()), SQLITE_STATIC);
            sqlite3_bind_int(*insert, 2, record.when.Weekday);
            sqlite3_bind_int(*insert, 3, record.program);
            sqlite3_bind_int(*insert, 4, record.ring1Phase);
            sqlite3_bind_int(*insert, 5, record.ring2Phase);
        }
        if (!insert.Prepared() || sqlite3_step(*insert) != SQLITE_DONE) {
            result = Failure();
        }
    }
    if (result.ok()) {
        // AUTOINCREMENT never reuses ids, so id order is insertion order: with kKept 3 and ids 1
        // to 5, ids 1 and 2 are deleted.
        const std::string trim =
            "DELETE FROM conflict_log WHERE id NOT IN "
            "(SELECT id FROM conflict_log ORDER BY id DESC LIMIT " +
            std::to_string(kKept) + ")";
        result = Execute(trim.c_str());
    }
    if (result.ok()) {
        result = Execute("COMMIT");
    }
    // Rolls back only while a transaction is still open, since a failed step may already have
    // ended it.
    if (!result.ok() && !sqlite3_get_autocommit(db_)) {
        Execute("ROLLBACK");
    }
    return result;
}

StoreResult SqliteConflictLog::Newest(std::vector<ConflictRecord>& records) {
    records.clear();
    if (!openError_.empty()) {
        return StoreResult::Failure(openError_);
    }
    Statement select(db_, "SELECT at, weekday, program, ring1, ring2 FROM conflict_log ORDER BY id DESC");
    if (!select.Prepared()) {
        return Failure();
    }
    int rc;
    while ((rc = sqlite3_step(*select)) == SQLITE_ROW) {
        ConflictRecord record;
        const auto* moment = reinterpret_cast<const char*>(sqlite3_column_text(*select, 0));
        LocalDateTime& when = record.when;
        if (moment == nullptr || std::sscanf(moment, "%d-%d-%d %d:%d:%d", &when.Year, &when.Month, &when.Day,
                                             &when.Hour, &when.Minute, &when.Second) != 6) {
            // A row that cannot be read empties the whole list, so a caller never gets part of the
            // log.
            records.clear();
            return StoreResult::Failure("the conflict log holds a time that is not one: " +
                                        std::string(moment != nullptr ? moment : ""));
        }
        when.Weekday = sqlite3_column_int(*select, 1);
        record.program = sqlite3_column_int(*select, 2);
        record.ring1Phase = sqlite3_column_int(*select, 3);
        record.ring2Phase = sqlite3_column_int(*select, 4);
        records.push_back(record);
    }
    // A step error partway through also leaves the list empty.
    if (rc != SQLITE_DONE) {
        records.clear();
        return Failure();
    }
    return StoreResult::Success();
}

}  // namespace corvane
