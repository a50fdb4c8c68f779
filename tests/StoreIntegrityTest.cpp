/*
 * Tests how the settings store and its last good copy, the file beside it ending in ".bak", behave
 * when the store is damaged, has no copy, is not a regular file, belongs to another application or
 * cannot be written. Helpers damage files in place, run the built programs through a shell, and
 * read values back through a fresh read-only connection, so each assertion sees the files on disk
 * as a program started later would. Parameterised suites run one template per program or path and
 * substitute "{store}", "{dump}" or "{dir}" first. Many tests compare whole file contents before
 * and after, to show that a refused operation wrote nothing.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandRun.h"
#include "SimulationFixture.h"
#include "TempStore.h"
#include "app/SettingsTool.h"
#include "settings/LoaderSteps.h"
#include "settings/StoreIntegrity.h"

namespace corvane {
namespace {

using testing::CommandRun;
using testing::RunSettingsCommand;
using testing::TempDir;
using testing::TempStore;

// Every registry read and write below passes this hive, and kRoot lets key paths be built by
// appending "\\COMPort" and similar.
constexpr auto HKLM = HKEY_LOCAL_MACHINE;
const std::string kRoot(SettingsRoot);

// Reads in binary mode so the byte-for-byte comparisons see every byte. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Overwrites 256 bytes in the middle of the file, as a failing disk or a stray write would.
void Damage(const std::string& path) {
    // The 256 bytes land at the middle of the file: for an 8192-byte store, bytes 4096 to 4351
    // become 'Z'. Opening with in|out and no trunc keeps the rest of the file.
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(path));
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(size / 2);
    file << std::string(256, 'Z');
}

struct Ran {
    int status;
    std::string output;  // standard output and standard error together
};

// Appending "2>&1" merges standard error into the captured text. The status is -1 when the shell
// cannot be started or the child did not exit normally; otherwise it is the exit code taken from
// pclose's wait status.
Ran RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "cannot run " + command};
    }
    std::string output;
    char buffer[4096];
    std::size_t read;
    // Reads until fread returns 0, appending only the bytes actually read each time.
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, read);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Puts "--store PATH" ahead of the caller's arguments, so each command names its store first.
// Standard output comes before standard error in the result, unlike RunCommand, which interleaves
// them.
Ran RunTool(std::vector<std::string> arguments, const std::string& store) {
    arguments.insert(arguments.begin(), {"--store", store});
    const CommandRun run = RunSettingsCommand(arguments);
    return {run.status, run.out + run.err};
}

// A value read through its own read-only connection, as a program started later would read it.
std::string StoredValue(const std::string& path, const std::string& key, const std::string& name) {
    // A read-only opening cannot create or change the file being checked. When the store cannot be
    // opened, the returned text carries the reason, so a failed comparison shows why.
    const OpenedStore opened = SqliteSettingsStore::Open(path, StoreAccess::ReadOnly);
    if (!opened.store) {
        return "unusable: " + opened.error;
    }
    RecordingMessageSink messages;
    basINIRegistry registry(*opened.store, messages);
    return registry.GetRegValue(HKLM, key, name).Text();
}

// Folds every checkpointed write into the main file, so damage to it reaches the settings.
void Checkpoint(const std::string& path) {
    // Errors are ignored here. TRUNCATE copies the write-ahead log into the main file and empties
    // the log, so that Damage then hits the current settings rather than an outdated page.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// --- a damaged store is refused by every program ---------------------------------------------

struct ProgramCase {
    std::string name;
    std::string command;  // "{store}" and "{dump}" stand for the files
};

void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name << ": " << c.command;
}

// Each entry is a shell command. The binary paths are string literals joined at compile time and
// quoted for the shell.
const ProgramCase kPrograms[] = {
    {"SettingsGet", "'" CORVANE_SETTINGS_BINARY "' --store {store} get '\\SOFTWARE\\Vek\\Corvane\\COMPort' PedA"},
    {"SettingsSet", "'" CORVANE_SETTINGS_BINARY "' --store {store} set '\\SOFTWARE\\Vek\\Corvane' ColorMode 2"},
    {"SettingsInit", "'" CORVANE_SETTINGS_BINARY "' --store {store} init"},
    {"SettingsDump", "'" CORVANE_SETTINGS_BINARY "' --store {store} dump"},
    {"SettingsImport", "'" CORVANE_SETTINGS_BINARY "' --store {store} import {dump}"},
    {"SettingsCheck", "'" CORVANE_SETTINGS_BINARY "' --store {store} check"},
    {"Simulator", "'" CORVANE_SIM_BINARY "' --store {store} --start '2026-12-07 07:00:00' --for 5"},
    // A controller that ran on would run until the time-out ends it, without status 2.
    {"HeadlessController", "timeout 60 '" CORVANE_BINARY "' --headless --store {store}"},
};

class DamagedStoreTest : public ::testing::TestWithParam<ProgramCase> {};

// Runs init, damages the store, then snapshots both the store and its copy before running the
// program. The program must exit with status 2, name the file, say it is damaged, give the restore
// command, and leave both files and the write-ahead log untouched.
TEST_P(DamagedStoreTest, IsRefusedWithStatusTwoNamingTheFileAndTheWayBackAndLeftUnwritten) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    ASSERT_EQ(RunTool({"init"}, store).status, 0);
    Damage(store);
    const std::string dump = dir.File("dump.txt");
    // The dump file exists even for programs that do not read it, so the import case fails only
    // because of the damage.
    std::ofstream(dump) << "[SOFTWARE\\Vek\\Corvane]\n\"ColorMode\"=\"2\"\n";
    const std::string before = ReadFile(store);
    const std::string copyBefore = ReadFile(store + ".bak");

    std::string command = GetParam().command;
    // 7 is the length of "{store}" and 6 the length of "{dump}". Only the first occurrence is
    // replaced, and every template contains "{store}".
    command.replace(command.find("{store}"), 7, "'" + store + "'");
    if (const auto at = command.find("{dump}"); at != std::string::npos) {
        command.replace(at, 6, "'" + dump + "'");
    }
    const Ran ran = RunCommand(command);

    EXPECT_EQ(ran.status, 2) << ran.output;
    EXPECT_NE(ran.output.find(store), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("it is damaged ("), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("corvane-settings --store " + store + " restore"), std::string::npos) << ran.output;
    EXPECT_TRUE(ReadFile(store) == before) << "the damaged store was written";
    EXPECT_TRUE(ReadFile(store + ".bak") == copyBefore) << "the last good copy was replaced";
    // A write in write-ahead-log mode lands in the -wal file first.
    EXPECT_TRUE(!std::filesystem::exists(store + "-wal") || std::filesystem::file_size(store + "-wal") == 0);
}

// The case names become the test names, so each must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(Programs, DamagedStoreTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; });

// Offset 100 follows SQLite's 100-byte file header, inside the first page, which holds the schema.
// Opening fails before any table can be read, yet the store is still reported as damaged and can
// be restored from its copy.
TEST(DamagedStoreAdviceTest, AStoreWhoseSchemaCannotBeReadIsDamagedToo) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    ASSERT_EQ(RunTool({"init"}, store).status, 0);
    {
        std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(100);  // just after the file header, where the list of tables begins
        file << std::string(256, 'Z');
    }
    const OpenedStore opened = SqliteSettingsStore::Open(store, StoreAccess::ReadOnly);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_TRUE(opened.damaged);
    EXPECT_EQ(opened.error, "it is damaged (database disk image is malformed)");
    EXPECT_EQ(RunTool({"restore"}, store).status, 0);
    EXPECT_EQ(RunTool({"check"}, store).status, 0);
}

// Removing the copy switches the advice from restore to starting afresh with init.
TEST(DamagedStoreAdviceTest, WithoutALastGoodCopyTellsHowToStartAfresh) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    ASSERT_EQ(RunTool({"init"}, store).status, 0);
    std::filesystem::remove(store + ".bak");
    Damage(store);

    const Ran ran = RunTool({"get", kRoot + "\\COMPort", "PedA"}, store);
    EXPECT_EQ(ran.status, 2);
    EXPECT_NE(ran.output.find("There is no good copy of it to restore"), std::string::npos) << ran.output;
    EXPECT_NE(ran.output.find("corvane-settings --store " + store + " init"), std::string::npos) << ran.output;
}

// --- the last good copy ----------------------------------------------------------------------

TEST(LastGoodCopyTest, InitAndImportEachLeaveACheckedCopyOfWhatTheyWrote) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    ASSERT_EQ(RunTool({"init"}, store).status, 0);
    // An empty string from CheckLastGoodCopy means the copy is sound. "8" is the value init writes
    // for PedA.
    EXPECT_EQ(CheckLastGoodCopy(store), "");
    EXPECT_EQ(StoredValue(store + ".bak", kRoot + "\\COMPort", "PedA"), "8");

    const std::string dump = dir.File("dump.txt");
    std::ofstream(dump) << "[SOFTWARE\\Vek\\Corvane\\COMPort]\n\"PedA\"=\"5\"\n";
    ASSERT_EQ(RunTool({"import", dump}, store).status, 0);
    EXPECT_EQ(StoredValue(store + ".bak", kRoot + "\\COMPort", "PedA"), "5");

    // A copy is a closed file of its own, readable without any file beside it.
    std::vector<std::string> names;
    // dir.File("") names the folder itself. Only the three files may be there: no -wal or -shm
    // file beside the copy.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File(""))) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dump.txt", "settings.db", "settings.db.bak"}));
}

// The copy is removed before the second run, so if that run wrote a copy at all, the file would
// reappear.
TEST(LastGoodCopyTest, AGroupThatWritesNothingLeavesTheCopyAlone) {
    TempStore temp;
    WriteMissingDefaults(temp.registry);
    const std::string copy = ReadFile(temp.path + ".bak");
    ASSERT_FALSE(copy.empty());
    std::filesystem::remove(temp.path + ".bak");

    WriteMissingDefaults(temp.registry);  // finds nothing missing
    EXPECT_FALSE(std::filesystem::exists(temp.path + ".bak"));
}

// The commit is expected to succeed. The check is that the copy stays exactly as it was, still
// passes CheckLastGoodCopy, and that no temporary file named "settings.db.bak-" followed by a
// suffix is left behind.
TEST(LastGoodCopyTest, IsKeptAsItWasWhenTheStoreFailsTheCheck) {
    TempStore temp;
    WriteMissingDefaults(temp.registry);
    Checkpoint(temp.path);
    const std::string copy = ReadFile(temp.path + ".bak");
    ASSERT_EQ(CheckLastGoodCopy(temp.path), "");

    Damage(temp.path);
    {
        basINIRegistry::Transaction save(temp.registry, "Nothing was kept.");
        temp.registry.SetRegValue(HKLM, kRoot + "\\COMPort", "PedA", "3");
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_TRUE(ReadFile(temp.path + ".bak") == copy);
    EXPECT_EQ(CheckLastGoodCopy(temp.path), "");
    for (const auto& entry : std::filesystem::directory_iterator(temp.dir.File(""))) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("settings.db.bak-")) << "a refused copy was left";
    }
}

class WindowSaveCopyTest : public testing::SimulationTest {};

// The controller window is open at 7 s. Choosing the first option on tab 5 and saving must change
// PhasesInUse in the store and in its copy alike.
TEST_F(WindowSaveCopyTest, AWindowsSaveRefreshesTheCopy) {
    Defaults();
    Start();
    RunTo(7.0);  // the controller window is open
    const std::string before = StoredValue(store.path + ".bak", kRoot, "PhasesInUse");
    ASSERT_EQ(Act("open frmSetup"), "");
    ASSERT_EQ(Act("click frmSetup.TabStrip1(5)"), "");
    ASSERT_EQ(Act("click frmSetup.optPhases(0)"), "");
    ASSERT_EQ(Act("click frmSetup.cmdSave"), "");

    const std::string saved = StoredValue(store.path, kRoot, "PhasesInUse");
    EXPECT_NE(saved, before);
    EXPECT_EQ(StoredValue(store.path + ".bak", kRoot, "PhasesInUse"), saved);
}

// The order matters. PedA is set to 1, then the import of PedB takes the copy, then PedA is set to
// 4. A restore must therefore give PedA "1", not "4", which shows that a plain set does not
// refresh the copy while an import does. The conflict record appended before the import must come
// back with it.
TEST(LastGoodCopyTest, CheckThenRestoreBringsBackTheSettingsAndTheConflictLog) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    ASSERT_EQ(RunTool({"init"}, store).status, 0);
    {
        auto log = SqliteConflictLog::Open(store);
        ASSERT_TRUE(log->Append({{2026, 12, 7, 7, 0, 14, 1}, 3, 2, 6}).ok());
    }
    ASSERT_EQ(RunTool({"set", kRoot + "\\COMPort", "PedA", "1"}, store).status, 0);  // kept in an import
    const std::string dump = dir.File("dump.txt");
    std::ofstream(dump) << "[SOFTWARE\\Vek\\Corvane\\COMPort]\n\"PedB\"=\"2\"\n";
    ASSERT_EQ(RunTool({"import", dump}, store).status, 0);
    ASSERT_EQ(RunTool({"set", kRoot + "\\COMPort", "PedA", "4"}, store).status, 0);  // after the copy

    const Ran sound = RunTool({"check"}, store);
    EXPECT_EQ(sound.status, 0);
    // check prints one "PATH: ok" line for the store and then one for its copy.
    EXPECT_EQ(sound.output, store + ": ok\n" + store + ".bak: ok\n");

    Damage(store);
    const Ran damaged = RunTool({"check"}, store);
    EXPECT_EQ(damaged.status, 2);
    EXPECT_NE(damaged.output.find(store + ": it is damaged ("), std::string::npos) << damaged.output;
    EXPECT_NE(damaged.output.find(store + ".bak: ok\n"), std::string::npos) << damaged.output;

    const Ran restored = RunTool({"restore"}, store);
    EXPECT_EQ(restored.status, 0) << restored.output;
    EXPECT_EQ(restored.output, "restored " + store + " from its last good copy " + store + ".bak\n");
    EXPECT_EQ(RunTool({"check"}, store).status, 0);
    EXPECT_EQ(StoredValue(store, kRoot + "\\COMPort", "PedA"), "1");
    EXPECT_EQ(StoredValue(store, kRoot + "\\COMPort", "PedB"), "2");
    auto log = SqliteConflictLog::Open(store);
    std::vector<ConflictRecord> records;
    ASSERT_TRUE(log->Newest(records).ok());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].program, 3);
}

// TempStore keeps its registry open for the whole test, so the first restore finds the store in
// use. Removing the copy afterwards gives the exact "there is none" message.
TEST(LastGoodCopyTest, RestoreIsRefusedWhileAProgramHasTheStoreOpenAndWithoutACopy) {
    TempStore temp;
    WriteMissingDefaults(temp.registry);
    const std::string before = ReadFile(temp.path);

    const Ran inUse = RunTool({"restore"}, temp.path);
    EXPECT_EQ(inUse.status, 2);
    EXPECT_NE(inUse.output.find("another program has the store open"), std::string::npos) << inUse.output;
    EXPECT_TRUE(ReadFile(temp.path) == before);

    std::filesystem::remove(temp.path + ".bak");
    const Ran none = RunTool({"restore"}, temp.path);
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.output, "corvane-settings: cannot restore " + temp.path + ": its last good copy " + temp.path +
                               ".bak cannot be used: there is none\n");
}

// A damaged copy is refused by restore, which leaves the store unchanged, and HowToRecover no
// longer offers it.
TEST(LastGoodCopyTest, ADamagedCopyIsNeitherRestoredNorOffered) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    ASSERT_EQ(RunTool({"init"}, store).status, 0);
    Damage(store + ".bak");
    const std::string before = ReadFile(store);

    const Ran restore = RunTool({"restore"}, store);
    EXPECT_EQ(restore.status, 2);
    EXPECT_NE(restore.output.find(".bak cannot be used: it is damaged ("), std::string::npos) << restore.output;
    EXPECT_TRUE(ReadFile(store) == before);
    EXPECT_NE(HowToRecover(store).find("There is no good copy"), std::string::npos);
}

// --- what the store opens ----------------------------------------------------------------------

TEST(StoreOpeningTest, CreatesItsFolderWithAnExplicitModeWhateverTheUmask) {
    // With umask 0, the created folders get exactly the mode that Open asks for, so 0755 shows
    // Open sets that mode itself. The previous umask is restored right away so later tests are
    // unaffected.
    TempDir dir;
    const mode_t previous = umask(0);
    const OpenedStore opened = SqliteSettingsStore::Open(dir.File("var/lib/corvane/settings.db"));
    umask(previous);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    for (const char* folder : {"var", "var/lib", "var/lib/corvane"}) {
        struct stat status {};
        ASSERT_EQ(stat(dir.File(folder).c_str(), &status), 0);
        // The mask keeps the permission, setuid, setgid and sticky bits, and drops the file-type
        // bits.
        EXPECT_EQ(status.st_mode & 07777, 0755u) << folder;
    }
}

struct NotAFileCase {
    std::string name;
    std::string path;  // "{dir}" stands for the test's folder
    std::string error;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) {
    *os << c.name << ": " << c.path;
}

const NotAFileCase kNotFiles[] = {
    {"Fifo", "{dir}/fifo", "it is not a regular file"},
    {"Folder", "{dir}", "it is not a regular file"},
    {"Device", "/dev/null", "it is not a regular file"},
    {"NoName", "", "no file was named"},
};

class NotAFileTest : public ::testing::TestWithParam<NotAFileCase> {};

// Each path must give the same error for both read-only and read-write opening, without creating
// anything.
TEST_P(NotAFileTest, IsRefusedAtOnceForReadingAndWriting) {
    TempDir dir;
    // The FIFO is made for every case, but only the Fifo case names it.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::string path = GetParam().path;
    if (const auto at = path.find("{dir}"); at != std::string::npos) {
        // dir.File("") ends with a separator, and dropping that last character makes "{dir}" name
        // the folder itself.
        path.replace(at, 5, dir.File("").substr(0, dir.File("").size() - 1));
    }
    // Opening a FIFO waits for a writer that never comes: the alarm ends a test that would hang.
    alarm(30);
    for (const StoreAccess access : {StoreAccess::ReadOnly, StoreAccess::ReadWrite}) {
        const OpenedStore opened = SqliteSettingsStore::Open(path, access);
        EXPECT_EQ(opened.store, nullptr);
        EXPECT_EQ(opened.error, GetParam().error);
    }
    // Cancels the pending alarm once both opens have returned.
    alarm(0);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotAFileTest, ::testing::ValuesIn(kNotFiles),
                         [](const ::testing::TestParamInfo<NotAFileCase>& info) { return info.param.name; });

// A database with only user_version set has none of the store's tables. Open must refuse it, and
// the byte comparison shows it added none.
TEST(StoreOpeningTest, AForeignDatabaseWithOnlyAVersionNumberIsRefusedAndLeftAsItWas) {
    TempDir dir;
    const std::string path = dir.File("other.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadFile(path);

    const OpenedStore opened = SqliteSettingsStore::Open(path);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_NE(opened.error.find("not a Corvane settings store"), std::string::npos) << opened.error;
    EXPECT_TRUE(ReadFile(path) == before);
}

// A store the user who runs the programs cannot write: its folder, or the file itself. Root
// writes everywhere, so under root the programs run as "nobody".
struct UnwritableCase {
    std::string name;
    mode_t folderMode;
    mode_t fileMode;
    std::string why;  // after "cannot write the settings store PATH: "; "{dir}" is the folder
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

// In the Folder case, the 0555 folder blocks new files beside the store while the file keeps its
// mode. In the File case, the 0777 folder leaves only the file's own 0444 mode to block writes.
const UnwritableCase kUnwritable[] = {
    {"Folder", 0555, 0644, "its folder {dir} cannot be written, so it is open for reading only and writes are refused"},
    {"File", 0777, 0444, "the file cannot be written, so it is open for reading only and writes are refused"},
};

class UnwritableStoreTest : public ::testing::TestWithParam<UnwritableCase> {
protected:
    // init runs while everything is still writable, and only then are the file and folder modes
    // narrowed.
    void SetUp() override {
        ASSERT_EQ(RunTool({"init"}, store).status, 0);
        ASSERT_EQ(chmod(store.c_str(), GetParam().fileMode), 0);
        ASSERT_EQ(chmod(folder.c_str(), GetParam().folderMode), 0);
    }
    // Gives the folder back its write permission so TempDir can remove its contents.
    void TearDown() override { chmod(folder.c_str(), 0755); }
    Ran RunAsUser(const std::string& command) {
        // Under root, setpriv runs the command as uid and gid 65534 with no extra groups, so the
        // file modes take effect.
        return RunCommand((geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") + command);
    }
    std::string Settings(const std::string& arguments) {
        return "'" CORVANE_SETTINGS_BINARY "' --store '" + store + "' " + arguments;
    }

    TempDir dir;
    std::string store = dir.File("settings.db");
    std::string folder = std::filesystem::path(store).parent_path().string();
};

// Reads must still work; a set must be refused with the exact message. The simulator must warn
// with the same reason, still run program 3 from what it read, and leave PedA at 8.
TEST_P(UnwritableStoreTest, GetDumpAndAReadingControllerWorkAndWritesAreRefused) {
    const Ran get = RunAsUser(Settings("get '\\SOFTWARE\\Vek\\Corvane\\COMPort' PedA"));
    EXPECT_EQ(get.status, 0) << get.output;
    EXPECT_EQ(get.output, "8\n");

    const Ran dump = RunAsUser(Settings("dump '\\SOFTWARE\\Vek\\Corvane\\COMPort'"));
    EXPECT_EQ(dump.status, 0) << dump.output;
    EXPECT_NE(dump.output.find("\"PedA\"=\"8\""), std::string::npos) << dump.output;

    std::string why = GetParam().why;
    if (const auto at = why.find("{dir}"); at != std::string::npos) {
        why.replace(at, 5, folder);
    }
    const Ran set = RunAsUser(Settings("set '\\SOFTWARE\\Vek\\Corvane\\COMPort' PedA 3"));
    EXPECT_EQ(set.status, 2);
    EXPECT_EQ(set.output, "corvane-settings: cannot write the settings store " + store + ": " + why + "\n");

    const Ran sim = RunAsUser("'" CORVANE_SIM_BINARY "' --store '" + store +
                              "' --start '2026-12-07 07:00:00' --for 10 --trace program");
    EXPECT_EQ(sim.status, 0) << sim.output;
    EXPECT_NE(sim.output.find("corvane-sim: the settings store " + store + ": " + why + "\n"), std::string::npos)
        << sim.output;
    EXPECT_NE(sim.output.find("program 3"), std::string::npos) << sim.output;
    EXPECT_EQ(StoredValue(store, kRoot + "\\COMPort", "PedA"), "8");
}

INSTANTIATE_TEST_SUITE_P(Stores, UnwritableStoreTest, ::testing::ValuesIn(kUnwritable),
                         [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
