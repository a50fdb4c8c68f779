#include "settings/StoreIntegrity.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "settings/SqliteSettingsStore.h"

namespace corvane {
namespace {

// How many of the check's findings a message shows; the first ones say enough to act on.
constexpr int kProblemsShown = 3;

// A connection of its own that closes itself.
class Connection {
public:
    Connection(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            error_ = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
        }
    }
    ~Connection() { sqlite3_close(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* operator*() const { return db_; }
    const std::string& OpenError() const { return error_; }
    // "" when every statement of `sql` ran.
    std::string Execute(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? std::string() : sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

// Copies everything of `source` into `target` in one step, so the copy is one consistent moment
// of the source even while other connections write to it. "" or why not.
std::string Copy(sqlite3* source, sqlite3* target) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) {
        return sqlite3_errmsg(target);
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        return sqlite3_errstr(stepped);
    }
    return finished == SQLITE_OK ? std::string() : sqlite3_errmsg(target);
}

// Writes a checked copy of `source` into the new, empty file `target`. "" or why not.
std::string WriteCheckedCopy(sqlite3* source, const std::string& target) {
    Connection copy(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!copy.OpenError().empty()) {
        return copy.OpenError();
    }
    // A copy that does not end whole is thrown away, so writing it needs no journal, and it is
    // made durable once, as a whole, before it replaces the old one.
    if (std::string problem = copy.Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF"); !problem.empty()) {
        return problem;
    }
    if (std::string problem = Copy(source, *copy); !problem.empty()) {
        return problem;
    }
    // The pages come from a store in write-ahead-log mode and say so. The copy is kept in
    // rollback mode, which reads without a -shm file, even where none can be made.
    if (std::string problem = copy.Execute("PRAGMA journal_mode = DELETE"); !problem.empty()) {
        return problem;
    }
    if (std::string problems = QuickCheckProblems(*copy); !problems.empty()) {
        return "the store fails the check: " + problems;
    }
    return {};
}

// Writes the file's contents to the disk. "" or why not.
std::string SyncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const std::string error = synced ? std::string() : std::strerror(errno);
    if (fd >= 0) {
        ::close(fd);
    }
    return error;
}

void SyncFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::string LastGoodCopyPath(const std::string& storePath) {
    return storePath + ".bak";
}

std::string QuickCheckProblems(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    std::string problems;
    int found = 0;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            std::string_view text = row != nullptr ? row : "";
            if (text == "ok") {
                continue;
            }
            // The first finding names the database it is in; the store has only the one.
            constexpr std::string_view kDatabaseLine = "*** in database main ***\n";
            if (text.starts_with(kDatabaseLine)) {
                text.remove_prefix(kDatabaseLine.size());
            }
            if (++found <= kProblemsShown) {
                problems += problems.empty() ? "" : "; ";
                problems += text;
            }
        }
    }
    if (rc != SQLITE_DONE && problems.empty()) {
        problems = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    if (found > kProblemsShown) {
        problems += "; and " + std::to_string(found - kProblemsShown) + " more";
    }
    return problems;
}

std::string RefreshLastGoodCopy(const std::string& storePath) {
    // Written under a name of its own and renamed over the old copy once whole and checked, so
    // the last good copy is at every moment either the old one or the new one.
    const std::string copyPath = LastGoodCopyPath(storePath);
    std::string temporary = copyPath + "-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return "cannot create a file beside " + storePath + ": " + std::strerror(errno);
    }
    struct stat storeFile {};
    if (::stat(storePath.c_str(), &storeFile) == 0) {
        ::fchmod(fd, storeFile.st_mode & 0666);  // readable by whoever can read the store
    }
    ::close(fd);
    std::string problem;
    {
        Connection store(storePath, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        problem = store.OpenError().empty() ? WriteCheckedCopy(*store, temporary) : store.OpenError();
    }
    if (problem.empty()) {
        problem = SyncFile(temporary);
    }
    if (problem.empty() && ::rename(temporary.c_str(), copyPath.c_str()) != 0) {
        problem = "cannot replace " + copyPath + ": " + std::strerror(errno);
    }
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    SyncFolderOf(copyPath);
    return {};
}

std::string CheckLastGoodCopy(const std::string& storePath) {
    const std::string copyPath = LastGoodCopyPath(storePath);
    struct stat copy {};
    if (::stat(copyPath.c_str(), &copy) != 0 && errno == ENOENT) {
        return "there is none";
    }
    const OpenedStore opened = SqliteSettingsStore::Open(copyPath, StoreAccess::ReadOnly);
    return opened.store ? std::string() : opened.error;
}

std::string RestoreLastGoodCopy(const std::string& storePath) {
    const std::string copyPath = LastGoodCopyPath(storePath);
    if (std::string problem = CheckLastGoodCopy(storePath); !problem.empty()) {
        return "its last good copy " + copyPath + " cannot be used: " + problem;
    }
    struct stat storeFile {};
    if (::stat(storePath.c_str(), &storeFile) == 0 && !S_ISREG(storeFile.st_mode)) {
        return storePath + " is not a regular file";
    }
    Connection source(copyPath, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    Connection target(storePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    for (const Connection* connection : {&source, &target}) {
        if (!connection->OpenError().empty()) {
            return connection->OpenError();
        }
    }
    // In exclusive locking mode the first transaction takes the file's exclusive lock and keeps
    // it until the connection closes. Every other connection to the store holds a shared lock
    // for as long as it has the file open, so the lock is refused at once while one does.
    if (!target.Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT").empty()) {
        switch (sqlite3_errcode(*target) & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return "another program has the store open: stop every Corvane program that uses it, then restore "
                       "again";
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                return "the start of " + storePath +
                       " is damaged too, so it cannot be written in place: move it aside, then restore again";
            default:
                return sqlite3_errmsg(*target);
        }
    }
    if (std::string problem = Copy(*source, *target); !problem.empty()) {
        return "cannot write " + storePath + ": " + problem;
    }
    if (std::string problems = QuickCheckProblems(*target); !problems.empty()) {
        return "the restored store fails the check: " + problems;
    }
    return {};
}

std::string HowToRecover(const std::string& storePath) {
    const std::string copyPath = LastGoodCopyPath(storePath);
    if (CheckLastGoodCopy(storePath).empty()) {
        return "Its last good copy is " + copyPath +
               ": stop every Corvane program that uses the store, then run \"corvane-settings --store " + storePath +
               " restore\".";
    }
    return "There is no good copy of it to restore (" + copyPath +
           "): move the damaged file aside, then run \"corvane-settings --store " + storePath +
           " init\" for the default settings, or \"corvane-settings --store " + storePath +
           " import FILE\" with a dump you kept.";
}

}  // namespace corvane
