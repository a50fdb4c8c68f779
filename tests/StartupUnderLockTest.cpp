// Starting while another process holds the store's write lock (an editor's transaction left
// open, a backup): a start-up that finds nothing missing never asks for the lock, and one that
// must write asks for it once, then starts with what it could read.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>

#include "SimulationFixture.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"

namespace corvane {
namespace {

constexpr const char* kMondayMorning = "2026-12-07 07:00:00";  // program 3 runs

// A real store that counts every request for the write lock and every write. With `lockHeld`
// it answers each request for the lock as SQLite does once another process has kept the lock
// for the whole busy timeout, without the wait.
class LockCountingStore final : public testing::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;

    StoreResult BeginTransaction() override {
        ++lockRequests;
        if (lockHeld) {
            return StoreResult::Failure("database is locked", StoreFault::Busy);
        }
        return ForwardingStore::BeginTransaction();
    }
    StoreResult CreateSubKey(std::string_view parent, std::string_view name) override {
        ++writes;
        return ForwardingStore::CreateSubKey(parent, name);
    }
    StoreResult WriteValue(std::string_view path, std::string_view name, std::string_view text) override {
        ++writes;
        return ForwardingStore::WriteValue(path, name, text);
    }

    bool lockHeld = false;
    int lockRequests = 0;
    int writes = 0;
};

// Another connection holding the write lock of the store at `path` for its lifetime.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~WriteLockHolder() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

private:
    sqlite3* db_ = nullptr;
};

class StartupUnderLockTest : public testing::SimulationTest {
protected:
    // Starts the program through a counting store and runs past the start-up flash.
    LockCountingStore& StartCounted(bool lockHeld) {
        auto counting = std::make_unique<LockCountingStore>(*store.store);
        LockCountingStore& counted = *counting;
        counted.lockHeld = lockHeld;
        Start(kMondayMorning, std::move(counting));
        RunTo(6.5);
        return counted;
    }
};

TEST_F(StartupUnderLockTest, ACompleteStoreIsLoadedWithoutAskingForTheWriteLock) {
    Defaults();
    const WriteLockHolder holder(store.path);

    LockCountingStore direct(*store.store);
    RecordingMessageSink messages;
    basINIRegistry registry(direct, messages);
    WriteMissingDefaults(registry);
    EXPECT_EQ(direct.lockRequests, 0);
    EXPECT_TRUE(messages.messages.empty());

    const LockCountingStore& started = StartCounted(false);
    EXPECT_EQ(started.lockRequests, 0);
    EXPECT_EQ(started.writes, 0);
    EXPECT_TRUE(Trace("message").empty()) << FullTrace();
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::Run);
}

TEST_F(StartupUnderLockTest, AnIncompleteStoreAsksForTheLockOnceAndStartsWithWhatItRead) {
    // Program 5 and "ColorMode" are missing: two steps would write.
    for (int program = 0; program < kProgramCount; ++program) {
        if (program != 5) {
            EnsureProgram(store.registry, program);
        }
    }
    CheckMissingValues(store.registry);
    ASSERT_EQ(store.store->DeleteValue(NormaliseKeyPath(SettingsRoot), "ColorMode").outcome, StoreOutcome::Ok);

    const LockCountingStore& started = StartCounted(true);
    EXPECT_EQ(started.lockRequests, 1);
    EXPECT_EQ(started.writes, 0);
    // Told once; the schedule's reads of the missing program tell that it is missing.
    const std::vector<std::string> messages = Trace("message");
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const std::string& told) { return told.find("database is locked") != std::string::npos; }),
        1)
        << FullTrace();
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::Run);
    EXPECT_EQ(Main().lCurrentProgram, 3);
}

}  // namespace
}  // namespace corvane
