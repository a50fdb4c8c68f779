// What the three programs are given on their command lines and in their files: anything that
// cannot be what was asked for is an error with a clear message and exit status 2, never a
// quiet success.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "TempStore.h"
#include "app/CorvaneOptions.h"
#include "app/SettingsTool.h"
#include "platform/LineReader.h"
#include "sim/SimulatorCommand.h"

namespace corvane {
namespace {

using testing::CommandRun;
using testing::RunSimulatorCommand;

// Start time for every simulator run here, given so that the only fault in each run's arguments is
// the one under test.
constexpr const char* kMondayMorning = "2026-12-07 07:00:00";

// The error texts are checked only for the part that matters, so their other wording may change
// without breaking these tests.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The fixture gives each test its own folder and store file; Settings() puts "--store" with that
// file in front of the arguments.
class CommandLineInputTest : public testing::SettingsCommandTest {};

// Each input fails to be a dump for a different reason: a device that never ends a line, a folder,
// and a file whose third line runs past LineReader::kMaxLineLength. Where lines were read, the
// error names the line; and because the endless file's first line would create \A, its absence
// afterwards shows an import is all or nothing.
TEST_F(CommandLineInputTest, AnImportOfWhatIsNoDumpIsAnErrorNamingTheLineAndImportsNothing) {
    const std::string folder = dir.File("a-folder");
    std::filesystem::create_directory(folder);
    struct Case {
        std::string file;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"/dev/zero", "/dev/zero, line 1: the line is longer than 65536 bytes"},
        {folder, folder + ": it is a folder, not a file"},
        {WriteFile("endless.txt", "[A]\n\"x\"=\"1\"\n" + std::string(3 * LineReader::kMaxLineLength, '"')),
         "endless.txt, line 3: the line is longer than 65536 bytes"},
    };
    // A key is created first so that the store exists before any import, and key-exists reports on
    // it.
    ASSERT_EQ(Settings({"create-key", "\\SOFTWARE"}).status, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CommandRun imported = Settings({"import", c.file});
        EXPECT_EQ(imported.status, 2);
        EXPECT_TRUE(Contains(imported.err, c.told)) << imported.err;
        EXPECT_TRUE(Contains(imported.err, "nothing was imported")) << imported.err;
        // Status 1 from key-exists means the key is absent; this is checked again after each case.
        EXPECT_EQ(Settings({"key-exists", "\\A"}).status, 1);
    }
}

// The dump also ends its lines with CR LF; reading back exactly "1" shows that neither the mark
// nor the carriage returns ended up in the key or the value.
TEST_F(CommandLineInputTest, ADumpWithAByteOrderMarkIsImported) {
    const std::string file = WriteFile("bom.txt", "\xEF\xBB\xBF[SOFTWARE\\Vek]\r\n\"Port\"=\"1\"\r\n");
    const CommandRun imported = Settings({"import", file});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(Settings({"get", "\\SOFTWARE\\Vek", "Port"}).out, "1\n");
}

// A bad script must stop the simulator before anything runs: nothing is printed, and the store
// file is not even created.
TEST_F(CommandLineInputTest, AScriptThatIsAFolderOrHasAnEndlessLineStopsTheSimulatorBeforeItsRun) {
    const std::string folder = dir.File("scripts");
    std::filesystem::create_directory(folder);
    struct Case {
        std::string script;
        std::string told;
    };
    const std::vector<Case> cases = {
        {folder, folder + ": it is a folder, not a file"},
        {WriteFile("endless.txt", "1 next\n" + std::string(2 * LineReader::kMaxLineLength, ' ')),
         "endless.txt, line 2: the line is longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The store path names a file that does not exist yet, so its absence afterwards shows the
        // simulator never opened the store.
        const CommandRun run = RunSimulatorCommand({"--store", store, "--start", kMondayMorning, "--script", c.script});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, c.told)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(store));
    }
}

// The settings tool in both spellings of the option, the simulator and the main program's option
// parser must all give the same message text.
TEST_F(CommandLineInputTest, AnEmptyStorePathIsRefusedByEveryProgram) {
    const std::string told = "--store needs a file name, not an empty text";
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--store", "", "init"}, {"--store=", "init"}}) {
        std::ostringstream out, err;
        // RunSettingsTool is called directly because Settings() would add this test's own store in
        // front of the arguments.
        EXPECT_EQ(RunSettingsTool(arguments, out, err), 2);
        EXPECT_TRUE(Contains(err.str(), told)) << err.str();
    }

    const CommandRun run = RunSimulatorCommand({"--store", "", "--start", kMondayMorning, "--for", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, told)) << run.err;
    EXPECT_EQ(run.out, "");

    std::string error;
    // The parser returns no options and leaves the bare message in error, without a program-name
    // prefix.
    EXPECT_EQ(ParseCorvaneOptions({"--headless", "--store", ""}, error), std::nullopt);
    EXPECT_EQ(error, told);
}

TEST_F(CommandLineInputTest, AnEmptyScriptPathIsRefused) {
    const CommandRun run = RunSimulatorCommand({"--store", store, "--start", kMondayMorning, "--script", ""});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, "--script needs a file name, not an empty text")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(store));
}

// Each path has an empty component at its start, in its middle or at its end. Nothing may be
// created before the refusal, so neither \C nor \A\C exists afterwards.
TEST_F(CommandLineInputTest, CreateKeyRefusesAnEmptyComponentWhereverItIs) {
    for (const char* path : {"\\\\C", "\\\\\\C", "A\\\\C", "\\A\\\\\\C", "D\\\\"}) {
        SCOPED_TRACE(path);
        const CommandRun created = Settings({"create-key", path});
        EXPECT_EQ(created.status, 2);
        EXPECT_TRUE(Contains(created.err, "Unable to Create the Registry Key []")) << created.err;
        EXPECT_EQ(Settings({"key-exists", "\\C"}).status, 1);
        EXPECT_EQ(Settings({"key-exists", "\\A\\C"}).status, 1);
    }
}

// The line break after "Path: " belongs to the message's own layout; the one inside the path comes
// out as a backslash followed by "n", and the other control characters come out as \x escapes.
TEST_F(CommandLineInputTest, ControlCharactersInAnErrorAreShownEscaped) {
    ASSERT_EQ(Settings({"create-key", "\\SOFTWARE"}).status, 0);
    const CommandRun got = Settings({"get", "\\SOFTWARE\\No\x1b[2J\nwhere\x7f", "Port"});
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.err, "corvane-settings: Unable to Open the Registry Path: \n[SOFTWARE\\No\\x1b[2J\\nwhere\\x7f]\n");

    const CommandRun run = RunSimulatorCommand(
        {"--store", store, "--start", kMondayMorning, "--script", WriteFile("script.txt", "1 \x1b[2Jnext\n")});
    EXPECT_EQ(run.status, 2);
    // An unknown action in a script is quoted with the same escaping.
    EXPECT_TRUE(Contains(run.err, "line 1: unknown action \"\\x1b[2Jnext\"\n")) << run.err;
}

}  // namespace
}  // namespace corvane
