// The conflict log in the settings store's file: entries newest first, kept when the file is
// opened again, only the newest thousand, all or nothing, beside the settings without becoming
// one, and failures given back with their reason.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "TempStore.h"
#include "settings/SqliteConflictLog.h"

namespace corvane {
namespace {

ConflictRecord Entry(int second, std::int32_t program, std::int32_t ring1, std::int32_t ring2) {
    return {{2026, 12, 7, 7, 0, second, 1}, program, ring1, ring2};
}

std::vector<ConflictRecord> Newest(ConflictLog& log) {
    std::vector<ConflictRecord> records;
    const StoreResult read = log.Newest(records);
    EXPECT_TRUE(read.ok()) << read.text;
    return records;
}

// Runs SQL on the store's file through a connection of the test's own.
void OnTheFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A full log: programs 1 to 1000 in the order written, at one moment, written at once.
void FillWithOneThousand(const std::string& path) {
    OnTheFile(path,
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
              "INSERT INTO conflict_log(at, weekday, program, ring1, ring2) "
              "SELECT '2026-12-07 07:00:00', 1, i, 2, 8 FROM n;");
}

TEST(ConflictLogTest, EntriesComeBackNewestFirstWhenTheFileIsOpenedAgain) {
    testing::TempStore store;
    // The second entry's clock went back: the order is the order they were written in.
    const std::vector<ConflictRecord> written = {Entry(24, 3, 1, 7), Entry(3, 3, 2, 8), Entry(59, 11, 4, 5)};
    for (const ConflictRecord& record : written) {
        const StoreResult appended = store.conflictLog->Append(record);
        ASSERT_TRUE(appended.ok()) << appended.text;
    }
    store.conflictLog.reset();
    const std::unique_ptr<SqliteConflictLog> reopened = SqliteConflictLog::Open(store.path);
    EXPECT_EQ(Newest(*reopened), (std::vector<ConflictRecord>{written[2], written[1], written[0]}));
}

TEST(ConflictLogTest, KeepsOnlyTheNewestThousandEntries) {
    testing::TempStore store;
    FillWithOneThousand(store.path);
    for (int program = ConflictLog::kKept + 1; program <= ConflictLog::kKept + 3; ++program) {
        ASSERT_TRUE(store.conflictLog->Append(Entry(1, program, 1, 7)).ok());
    }
    const std::vector<ConflictRecord> kept = Newest(*store.conflictLog);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(ConflictLog::kKept));
    EXPECT_EQ(kept.front().program, ConflictLog::kKept + 3);
    EXPECT_EQ(kept.back().program, 4);
}

TEST(ConflictLogTest, AnEntryThatCannotBeWrittenWholeLeavesTheLogAsItWas) {
    testing::TempStore store;
    FillWithOneThousand(store.path);
    // The newest entry goes in, but letting the oldest go fails: nothing of it may stay.
    OnTheFile(store.path,
              "CREATE TRIGGER refuse BEFORE DELETE ON conflict_log BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    const StoreResult refused = store.conflictLog->Append(Entry(3, 3, 4, 5));
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.text.find("disk full"), std::string::npos) << refused.text;
    const std::vector<ConflictRecord> kept = Newest(*store.conflictLog);
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(ConflictLog::kKept));
    EXPECT_EQ(kept.front().program, ConflictLog::kKept);
    EXPECT_EQ(kept.back().program, 1);

    OnTheFile(store.path, "DROP TRIGGER refuse;");
    ASSERT_TRUE(store.conflictLog->Append(Entry(4, 3, 4, 5)).ok()) << "the log stays usable";
    EXPECT_EQ(Newest(*store.conflictLog).front(), Entry(4, 3, 4, 5));
}

TEST(ConflictLogTest, TheLogLivesInTheStoreFileWithoutBecomingASetting) {
    testing::TempStore store;
    std::vector<std::string> keysBefore;
    ASSERT_TRUE(store.store->ListSubKeys("", keysBefore).ok());
    ASSERT_TRUE(store.conflictLog->Append(Entry(24, 3, 1, 7)).ok());

    store.store.reset();
    OpenedStore reopened = SqliteSettingsStore::Open(store.path);
    ASSERT_TRUE(reopened.store) << reopened.error;
    std::vector<std::string> keysAfter;
    ASSERT_TRUE(reopened.store->ListSubKeys("", keysAfter).ok());
    EXPECT_EQ(keysAfter, keysBefore);
    std::vector<StoredValue> values;
    ASSERT_TRUE(reopened.store->ListValues("", values).ok());
    EXPECT_TRUE(values.empty());
}

TEST(ConflictLogTest, ALogWhoseFileCannotBeOpenedAnswersEveryCallWithTheReason) {
    testing::TempDir dir;
    const std::string path = dir.File("missing/settings.db");
    const std::unique_ptr<SqliteConflictLog> log = SqliteConflictLog::Open(path);
    const StoreResult appended = log->Append(Entry(24, 3, 1, 7));
    EXPECT_EQ(appended.outcome, StoreOutcome::Failed);
    EXPECT_NE(appended.text.find(path), std::string::npos) << appended.text;
    std::vector<ConflictRecord> records = {Entry(1, 1, 1, 7)};
    EXPECT_FALSE(log->Newest(records).ok());
    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace corvane
