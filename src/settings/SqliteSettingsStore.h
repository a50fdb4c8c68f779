#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The settings store kept in one SQLite database file: a table of keys, each knowing its whole
// path, and a table of text values. Every operation is one indexed lookup or one statement, so
// reads go straight to the file and see what another connection committed a moment before.
// The file is in WAL mode with full synchronisation, so a completed write survives a power cut
// and readers never wait for a writer; writes take the write lock up front and wait for another
// process's write to finish rather than fail.

namespace corvane {

enum class StoreAccess { ReadWrite, ReadOnly };

class SqliteSettingsStore;

struct OpenedStore {
    std::unique_ptr<SqliteSettingsStore> store;  // null when the file cannot be used
    std::string error;                           // why not, in the platform's words
    bool damaged = false;                        // the file is a store of ours that fails the check
    // Set when writing was asked for but the store could only be opened for reading (its
    // folder cannot be written): why, and that writes are refused.
    std::string writesRefused;

    // Why the store at `path` cannot be used and, when it is damaged, how to recover.
    std::string Problem(const std::string& path) const;
};

class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens the store at `path`. With ReadWrite a missing file (and its folder, mode 0755) is
    // created and a new file gets the store's tables. Anything but a regular file, a file that
    // is not a database, a database of some other program, one that cannot be read and a store
    // that fails SQLite's check of the whole file are refused with the reason, and nothing is
    // written. A store in a folder that cannot be written is opened for reading only.
    // A store opened for writing refreshes its last good copy after every group of writes that
    // changed something (see StoreIntegrity.h).
    static OpenedStore Open(const std::string& path, StoreAccess access = StoreAccess::ReadWrite);

    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    StoreResult OpenKey(std::string_view path) override;
    StoreResult CreateSubKey(std::string_view parentPath, std::string_view name) override;
    StoreResult ReadValue(std::string_view path, std::string_view name) override;
    StoreResult WriteValue(std::string_view path, std::string_view name, std::string_view text) override;
    StoreResult DeleteValue(std::string_view path, std::string_view name) override;
    StoreResult ListSubKeys(std::string_view path, std::vector<std::string>& names) override;
    StoreResult ListValues(std::string_view path, std::vector<StoredValue>& values) override;
    StoreResult BeginTransaction() override;
    StoreResult CommitTransaction() override;
    void RollbackTransaction() override;
    void BeginReadGroup() override;
    void EndReadGroup() override;

    // The deepest key the store keeps, in path components.
    static constexpr int kMaxPathComponents = 256;

private:
    // The most parameters a statement of the store has.
    static constexpr int kMaxParameters = 4;
    // A prepared statement with a buffer for each parameter it binds folded. The folded text
    // stays there, where SQLite reads it, for as long as it is bound, so binding it copies
    // nothing; the buffers keep their size, so folding allocates nothing once they have grown.
    struct Prepared {
        sqlite3_stmt* handle = nullptr;
        std::array<std::string, kMaxParameters> folded;
    };
    class Statement;
    SqliteSettingsStore(sqlite3* db, std::string path);
    // Checks that the file is a store of ours and passes the check (`damaged` when it does not),
    // gives a new file its tables, and prepares the statements. Returns why the file cannot be
    // used, or "" when it can.
    std::string Prepare(StoreAccess access, bool& damaged);
    // Puts the file in write-ahead-log mode, waiting while another process holds it.
    bool SwitchToWal();
    StoreResult Execute(const char* sql);
    StoreResult Failure();
    // Runs one write inside the open group, or in a write transaction of its own.
    template <typename Write>
    StoreResult RunWrite(Write write);
    // Inside a group whose transaction was lost (a failed BEGIN, or SQLite rolling back after an
    // I/O error) a write would commit on its own and break the all-or-nothing promise, so it is
    // refused with the reason the group was lost.
    bool TransactionLost() const;
    StoreResult LostTransactionFailure() const;
    // Starts the shared look of an open read group, at its first read.
    void JoinReadGroup();
    // Ends a read group's shared look before anything writes.
    void EndReadTransaction();

    sqlite3* db_;
    std::string path_;
    bool keepsLastGoodCopy_ = false;        // opened for writing
    std::int64_t changesAtGroupStart_ = 0;  // rows this connection had changed when the group began
    Prepared beginRead_;
    Prepared commitRead_;
    Prepared openKey_;
    Prepared readValue_;
    Prepared writeValue_;
    Prepared createKey_;
    Prepared deleteValue_;
    Prepared listSubKeys_;
    Prepared listValues_;
    int transactionDepth_ = 0;
    std::string transactionError_;
    StoreFault transactionFault_ = StoreFault::Other;
    int readGroupDepth_ = 0;
    bool readTransactionOpen_ = false;
};

}  // namespace corvane
