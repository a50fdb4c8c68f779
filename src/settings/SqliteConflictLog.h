#pragma once

#include <memory>
#include <string>

#include "settings/ConflictLog.h"

struct sqlite3;

// The conflict log as a table of the settings store's SQLite file, on a connection of its own, so
// that writing an entry never meets a settings transaction or read group. The store must have
// been opened (and so made, checked as ours and put in WAL mode) before the log is opened.

namespace corvane {

class SqliteConflictLog final : public ConflictLog {
public:
    // Opens the log in the store file at `path`, giving the file the log's table when it has none.
    // Never fails: a log that cannot be opened answers every call with the reason it could not.
    static std::unique_ptr<SqliteConflictLog> Open(const std::string& path);

    ~SqliteConflictLog() override;
    SqliteConflictLog(const SqliteConflictLog&) = delete;
    SqliteConflictLog& operator=(const SqliteConflictLog&) = delete;

    StoreResult Append(const ConflictRecord& record) override;
    StoreResult Newest(std::vector<ConflictRecord>& records) override;

private:
    SqliteConflictLog(sqlite3* db, std::string openError) : db_(db), openError_(std::move(openError)) {}
    StoreResult Execute(const char* sql);
    StoreResult Failure() const;

    sqlite3* db_;
    // Why the log could not be opened, or "".
    std::string openError_;
};

}  // namespace corvane
