// A settings store that turns bad under a running controller: the first read that fails with a
// corruption puts every head into flash within that moment, the operator is told once why and
// how to recover, and nothing is timed any more until the program is started again.
//
// How the store is damaged: its pages are written back into the file, every page after the first
// is overwritten, and another connection commits a change to the first page. SQLite keeps the
// pages a connection has read while nothing in the store changed; that commit makes every
// connection read the file afresh, as a real damage on disk shows itself sooner or later.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SimulationFixture.h"

namespace corvane {
namespace {

constexpr const char* kMondayMorning = "2026-12-07 07:00:00";  // program 3 runs
constexpr double kDamagedAt = 20.0;

void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
}

// Overwrites every page but the first of the store file at `path` with garbage, then has the
// running program's connections look at the file again.
void DamageStore(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(path));
    constexpr std::streamoff kPage = 4096;
    ASSERT_GT(size, 2 * kPage);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(kPage);
        const std::string garbage(static_cast<std::size_t>(size - kPage), '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
        ASSERT_TRUE(file.good());
    }
    Exec(db, "PRAGMA user_version = 1");
    sqlite3_close(db);
}

class StoreDamageScenarioTest : public testing::SimulationTest {
protected:
    // A run of program 3, its store damaged at 20 s and the program run on to `until`.
    void RunDamaged(double until) {
        Defaults();
        Start(kMondayMorning);
        RunTo(kDamagedAt);
        ASSERT_EQ(Main().lCurrentStatus, OperatingMode::Run);
        messagesBefore_ = Trace("message").size();
        relayBefore_ = line.written.size();
        DamageStore(store.path);
        RunTo(until);
    }
    std::vector<std::string> MessagesSinceDamage() const {
        std::vector<std::string> all = Trace("message");
        return {all.begin() + static_cast<std::ptrdiff_t>(messagesBefore_), all.end()};
    }
    std::vector<std::string> RelaySinceDamage() const {
        return {line.written.begin() + static_cast<std::ptrdiff_t>(relayBefore_), line.written.end()};
    }

    std::size_t messagesBefore_ = 0;
    std::size_t relayBefore_ = 0;
};

TEST_F(StoreDamageScenarioTest, TheFirstFailedReadFlashesEveryHeadAndTellsOnceHowToRecover) {
    RunDamaged(kDamagedAt + 60);

    // The conflict monitor reads the phases in use every second in Run.
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::ConflictDetected);
    const std::vector<std::string> modes = Trace("mode", kDamagedAt);
    ASSERT_FALSE(modes.empty());
    EXPECT_LE(std::stod(modes.front()), kDamagedAt + 1.0) << modes.front();
    EXPECT_FALSE(Main().display.ConflictLED.Lit());
    EXPECT_TRUE(Trace("conflict").empty());

    const std::vector<std::string> messages = MessagesSinceDamage();
    ASSERT_EQ(messages.size(), 1U) << FullTrace();
    for (const char* told :
         {"database disk image is malformed", "corvane-settings check", "corvane-settings restore", "started again"}) {
        EXPECT_NE(messages[0].find(told), std::string::npos) << told << " in " << messages[0];
    }

    // Every phase flashes as the start-up flash shows it, and no interval is timed any more.
    EXPECT_TRUE(Trace("ring", kDamagedAt + 1.0).empty());
    for (std::int32_t phase = 1; phase <= 8; ++phase) {
        EXPECT_TRUE(IsTrue(Tables().Phases[static_cast<std::size_t>(phase - 1)].Flashing)) << phase;
    }
    // The relay board is switched off first, in case the flash cannot reach it.
    const std::vector<std::string> relay = RelaySinceDamage();
    EXPECT_NE(std::find(relay.begin(), relay.end(), "F0\r"), relay.end());
}

TEST_F(StoreDamageScenarioTest, RunAndManualAdvanceAreRefusedUntilTheProgramStartsAgain) {
    RunDamaged(kDamagedAt + 5);
    ASSERT_EQ(Main().lCurrentStatus, OperatingMode::ConflictDetected);

    for (const char* action : {"mode 1", "mode 7"}) {
        const std::size_t messagesBefore = MessagesSinceDamage().size();
        Act(action);
        RunTo(Sim().NowMs() / 1000.0 + 10);
        EXPECT_EQ(Main().lCurrentStatus, OperatingMode::ConflictDetected) << action;
        EXPECT_TRUE(Main().policePanel.optMode.IsSelected(OperatingMode::ConflictDetected)) << action;
        const std::vector<std::string> messages = MessagesSinceDamage();
        ASSERT_EQ(messages.size(), messagesBefore + 1) << action;
        EXPECT_NE(messages.back().find("Run and Manual Advance are refused"), std::string::npos) << messages.back();
    }
    EXPECT_TRUE(Trace("ring", kDamagedAt + 1.0).empty());

    // A flash the operator chooses is still given.
    Act("mode 2");
    EXPECT_EQ(Main().lCurrentStatus, OperatingMode::PoliceFlash);
}

}  // namespace
}  // namespace corvane
