// An editor's Save lands whole or not at all, even when the process is killed in the middle of
// it. A child process runs the program on the same store file and saves two sets of values in
// turn, as an operator would, over and over; the parent kills it with SIGKILL at a random moment,
// then checks that the file is sound and that the window's values are all of one set. Where the
// kill lands decides only which set is found, never the verdict.
//
// Each window's Save is one row of the table below: the two sets, which differ in every value so
// that a mix shows, and the script actions (as corvane-sim takes them) that enter and save each.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TempStore.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"
#include "sim/Simulation.h"

namespace corvane {
namespace {

struct StoredText {
    std::string key;  // the whole key path
    std::string name;
    std::string text;
};

struct ValueSet {
    std::vector<StoredText> values;
    // What the operator does in the open window to enter the values and save them.
    std::vector<std::string> actions;
};

struct SaveUnderKillCase {
    const char* window;
    ValueSet oldSet;
    ValueSet newSet;
};

void PrintTo(const SaveUnderKillCase& c, std::ostream* os) {
    *os << c.window;
}

StoredText COMPortValue(const char* name, const char* text) {
    return {KeyPath(SettingsKey::COMPort), name, text};
}

StoredText ConfigurationValue(const char* name, const char* text) {
    return {KeyPath(SettingsKey::Root), name, text};
}

// A value of program 3, or of its phase 2.
StoredText ProgramValue(const char* name, const char* text) {
    return {KeyPath(SettingsKey::Program, 3), name, text};
}
StoredText PhaseValue(const char* name, const char* text) {
    return {KeyPath(SettingsKey::ProgramPhase, 3, 2), name, text};
}

const SaveUnderKillCase kSaves[] = {
    {"frmSerialPort",
     {{COMPortValue("Port", "1"), COMPortValue("PhaseA", "2"), COMPortValue("PhaseB", "4"), COMPortValue("PedA", "8")},
      {"click frmSerialPort.optComPort(0)", "click frmSerialPort.optPhaseA(2)", "click frmSerialPort.optPhaseB(4)",
       "click frmSerialPort.optPedA(0)", "click frmSerialPort.cmdSave"}},
     {{COMPortValue("Port", "2"), COMPortValue("PhaseA", "5"), COMPortValue("PhaseB", "0"), COMPortValue("PedA", "11")},
      {"click frmSerialPort.optComPort(1)", "click frmSerialPort.optPhaseA(5)", "click frmSerialPort.optPhaseB(0)",
       "click frmSerialPort.optPedA(3)", "click frmSerialPort.cmdSave"}}},
    {"frmSetup",
     {{ConfigurationValue("Phase1FlashCircuit", "1"), ConfigurationValue("Phase2FlashColor", "R"),
       ConfigurationValue("Phase6FlashColor", "R"), ConfigurationValue("PhasesInUse", "8"),
       ConfigurationValue("Ring1Order", "1234"), ConfigurationValue("ColorMode", "3")},
      {"click frmSetup.TabStrip1(1)", "click frmSetup.optPhase1FlashCircuit1", "click frmSetup.TabStrip1(2)",
       "click frmSetup.optPhase2FlashRed", "click frmSetup.TabStrip1(5)", "click frmSetup.optPhases(3)",
       "click frmSetup.TabStrip1(6)", "click frmSetup.optLead(0)", "click frmSetup.TabStrip1(7)",
       "click frmSetup.optColors(1)", "click frmSetup.cmdSave"}},
     {{ConfigurationValue("Phase1FlashCircuit", "2"), ConfigurationValue("Phase2FlashColor", "Y"),
       ConfigurationValue("Phase6FlashColor", "Y"), ConfigurationValue("PhasesInUse", "4"),
       ConfigurationValue("Ring1Order", "2134"), ConfigurationValue("ColorMode", "2")},
      {"click frmSetup.TabStrip1(1)", "click frmSetup.optPhase1FlashCircuit2", "click frmSetup.TabStrip1(2)",
       "click frmSetup.optPhase2FlashYellow", "click frmSetup.TabStrip1(5)", "click frmSetup.optPhases(2)",
       "click frmSetup.TabStrip1(6)", "click frmSetup.optLag(0)", "click frmSetup.TabStrip1(7)",
       "click frmSetup.optColors(0)", "click frmSetup.cmdSave"}}},
    // The window stays on program 3 between Saves. Every action sets its value whatever the
    // window showed before, as a child may start from either set.
    {"frmTiming",
     {{ProgramValue("StartTime", "360"), ProgramValue("Days", "62"), ProgramValue("Flash", "0"), PhaseValue("4", "2")},
      {"click frmTiming.TabStrip1(3)", "type frmTiming.txtStartHours 6", "click frmTiming.cmdClearDays",
       "click frmTiming.chkMonday", "click frmTiming.chkTuesday", "click frmTiming.chkWednesday",
       "click frmTiming.chkThursday", "click frmTiming.chkFriday", "click frmTiming.optActiveCycle",
       "type frmTiming.txtYellowInterval(2) 2", "click frmTiming.cmdSaveProgram"}},
     {{ProgramValue("StartTime", "300"), ProgramValue("Days", "127"), ProgramValue("Flash", "1"), PhaseValue("4", "3")},
      {"click frmTiming.TabStrip1(3)", "type frmTiming.txtStartHours 5", "click frmTiming.cmdAllDays",
       "click frmTiming.optFlashing", "type frmTiming.txtYellowInterval(2) 3", "click frmTiming.cmdSaveProgram"}}},
};

constexpr int kKills = 240;
constexpr auto kStart = "2026-12-07 07:00:00";
// The child tells the parent of each finished Save with this byte, and of anything that went
// wrong with kProblem followed by a description.
constexpr char kSaved = 's';
constexpr char kProblem = '!';

// Runs in the child: the program on its own connection to the store, the window saving the new
// set, then the old one, and so on until the parent kills it. Never returns.
[[noreturn]] void SaveForever(const std::string& path, const SaveUnderKillCase& c, int report) {
    const auto fail = [report](const std::string& problem) {
        const std::string bytes = kProblem + problem;
        [[maybe_unused]] const ssize_t written = write(report, bytes.data(), bytes.size());
        _exit(3);
    };
    OpenedStore opened = SqliteSettingsStore::Open(path);
    if (!opened.store) {
        fail("cannot open the store: " + opened.error);
    }
    const std::unique_ptr<SqliteConflictLog> conflictLog = SqliteConflictLog::Open(path);
    Simulation program(*opened.store, *conflictLog, *ParseLocalDateTime(kStart));
    program.RunUntil(1'000);  // the controller window is loaded
    const auto perform = [&](const std::string& action) {
        std::istringstream script("1 " + action);
        const ParsedScript parsed = ParseSimulationScript(script);
        if (parsed.actions.size() != 1) {
            fail(action + ": " + parsed.error);
        }
        if (const std::optional<std::string> problem = program.Perform(parsed.actions[0])) {
            fail(action + ": " + *problem);
        }
    };
    for (std::uint64_t round = 0;; ++round) {
        perform(std::string("open ") + c.window);
        for (const std::string& action : (round % 2 == 0 ? c.newSet : c.oldSet).actions) {
            perform(action);
        }
        if (!program.Messages().empty()) {
            fail(program.Messages().front().text);
        }
        if (write(report, &kSaved, 1) != 1) {
            fail("cannot report a Save");
        }
    }
}

// PRAGMA integrity_check on a read-only connection of SQLite's own: "ok" for a sound file.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const std::string error = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return "cannot open: " + error;
    }
    std::string result;
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** columns, char**) {
            auto& text = *static_cast<std::string*>(out);
            text += (text.empty() ? "" : "\n") + std::string(columns[0] != nullptr ? columns[0] : "NULL");
            return 0;
        },
        &result, &error);
    if (rc != SQLITE_OK) {
        result = "integrity_check failed: " + std::string(error != nullptr ? error : "");
    }
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

// Which set the store holds, read as the program reads it: "old", "new", or a description of
// the mix.
std::string StoredSet(const std::string& path, const SaveUnderKillCase& c) {
    const auto store = testing::OpenStore(path, StoreAccess::ReadOnly);
    RecordingMessageSink messages;
    basINIRegistry registry(*store, messages);
    std::string found;
    bool allOld = true;
    bool allNew = true;
    for (std::size_t i = 0; i < c.oldSet.values.size(); ++i) {
        const StoredText& old = c.oldSet.values[i];
        const std::string text = registry.GetRegValue(HKEY_LOCAL_MACHINE, old.key, old.name).Text();
        allOld = allOld && text == old.text;
        allNew = allNew && text == c.newSet.values[i].text;
        found += old.name + "=" + text + " ";
    }
    if (!messages.messages.empty()) {
        return "a read failed: " + messages.messages.front().text;
    }
    return allOld ? "old" : allNew ? "new" : "a mix: " + found;
}

// Waits without sleeping: the parent keeps the processor busy while the child runs.
void Spin(std::chrono::microseconds delay) {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
    }
}

class SaveUnderKillTest : public ::testing::TestWithParam<SaveUnderKillCase> {};

TEST_P(SaveUnderKillTest, AKilledSaveLeavesEitherTheOldOrTheNewValuesWhole) {
    const SaveUnderKillCase& c = GetParam();
    ASSERT_EQ(c.oldSet.values.size(), c.newSet.values.size());
    for (std::size_t i = 0; i < c.oldSet.values.size(); ++i) {
        ASSERT_NE(c.oldSet.values[i].text, c.newSet.values[i].text) << "a mix would not show";
    }
    testing::TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        // The store as after a first start, holding the old set. No connection stays open across
        // a fork: a child must not share the parent's SQLite state.
        const auto store = testing::OpenStore(path);
        RecordingMessageSink messages;
        basINIRegistry registry(*store, messages);
        WriteMissingDefaults(registry);
        for (const StoredText& value : c.oldSet.values) {
            registry.SetRegValue(HKEY_LOCAL_MACHINE, value.key, value.name, value.text);
        }
        ASSERT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    }
    ASSERT_EQ(StoredSet(path, c), "old");

    std::mt19937 random(20261207);
    std::uniform_int_distribution<int> savesBeforeKill(0, 3);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int attempt = 0; attempt < kKills; ++attempt) {
        // A kill at a random moment from the child's start, or at a random moment after it has
        // finished a random number of Saves.
        const int saves = savesBeforeKill(random);
        const std::chrono::microseconds delay(delayUs(random));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            SaveForever(path, c, report[1]);
        }
        close(report[1]);
        // Waiting for the child's reports is the only waiting that is not the child's end.
        std::string heard;
        char byte = 0;
        int saved = 0;
        while (saved < saves && read(report[0], &byte, 1) == 1) {
            heard += byte;
            saved += byte == kSaved ? 1 : 0;
        }
        Spin(delay);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        while (read(report[0], &byte, 1) == 1) {
            heard += byte;
        }
        close(report[0]);
        const std::size_t problem = heard.find(kProblem);
        ASSERT_EQ(problem, std::string::npos)
            << "kill " << attempt << ": the child failed: " << heard.substr(problem + 1);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << attempt << ": status " << status;

        ASSERT_EQ(IntegrityCheck(path), "ok") << "kill " << attempt;
        const std::string found = StoredSet(path, c);
        ASSERT_TRUE(found == "old" || found == "new")
            << "kill " << attempt << " (after " << saves << " Saves and " << delay.count() << " us): " << found;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SaveUnderKillTest, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveUnderKillCase>& info) {
                             return std::string(info.param.window);
                         });

}  // namespace
}  // namespace corvane
