/*
 * Drives the corvane-settings tool through the fixture's Settings helper, which runs one command
 * against a store file and returns its exit status, output and error text. Status 0 means done or
 * present, 1 means the key or value asked about is absent, and 2 means the command failed or its
 * command line was wrong.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "CommandRun.h"
#include "TempStore.h"
#include "app/SettingsTool.h"

namespace corvane {
namespace {

using testing::CommandRun;
using testing::TempDir;

class SettingsToolTest : public testing::SettingsCommandTest {};

// Key and value names match regardless of case, and a path without its leading backslash finds the
// same key.
TEST_F(SettingsToolTest, TheFiveOperationsAnswerWithTheirExitStatus) {
    EXPECT_EQ(Settings({"create-key", "\\SOFTWARE\\Vek\\Corvane"}).status, 0);
    EXPECT_EQ(Settings({"key-exists", "SOFTWARE\\vek"}).status, 0);
    EXPECT_EQ(Settings({"key-exists", "SOFTWARE\\Nothing"}).status, 1);
    EXPECT_EQ(Settings({"set", "\\SOFTWARE\\Vek\\Corvane", "ColorMode", "2"}).status, 0);
    EXPECT_EQ(Settings({"value-exists", "\\SOFTWARE\\Vek\\Corvane", "colormode"}).status, 0);
    EXPECT_EQ(Settings({"value-exists", "\\SOFTWARE\\Vek\\Corvane", "Port"}).status, 1);

    const CommandRun got = Settings({"get", "\\SOFTWARE\\Vek\\Corvane", "ColorMode"});
    EXPECT_EQ(got.status, 0);
    EXPECT_EQ(got.out, "2\n");
    // A missing value gives 1 with nothing printed, while a missing key makes get fail with 2, as
    // the next test shows.
    const CommandRun missing = Settings({"get", "\\SOFTWARE\\Vek\\Corvane", "Port"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "");
}

TEST_F(SettingsToolTest, SetIntoAMissingKeyWritesNothingAndPrintsTheStoresMessage) {
    Settings({"create-key", "\\SOFTWARE"});
    // set does not create the missing key Vek. It fails with 2 and prints the store's own message
    // after the tool name, and the key still does not exist.
    const CommandRun set = Settings({"set", "\\SOFTWARE\\Vek", "Port", "1"});
    EXPECT_EQ(set.status, 2);
    EXPECT_EQ(set.err, "corvane-settings: Unable to Open the Registry Path: \n[SOFTWARE\\Vek]\n");
    EXPECT_EQ(Settings({"key-exists", "\\SOFTWARE\\Vek"}).status, 1);

    const CommandRun get = Settings({"get", "\\SOFTWARE\\Vek", "Port"});
    EXPECT_EQ(get.status, 2);
    EXPECT_NE(get.err.find("Unable to Open the Registry Path"), std::string::npos);
}

TEST_F(SettingsToolTest, DumpThenImportIntoAnEmptyStoreGivesTheSameDump) {
    ASSERT_EQ(Settings({"init"}).status, 0);
    Settings({"create-key", "\\SOFTWARE\\Vek\\Corvane\\Notes\\Empty"});
    // Quotes, backslashes, CR LF, a tab, an empty name and a value on the root key all must
    // survive the dump format for the dumps to match.
    Settings({"set", "\\SOFTWARE\\Vek\\Corvane\\Notes", "Odd \"name\"", "C:\\path \"quoted\"\r\nnext\t"});
    Settings({"set", "\\SOFTWARE\\Vek\\Corvane\\Notes", "", ""});
    Settings({"set", "", "AtTheRoot", "x"});
    const CommandRun dumped = Settings({"dump"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;

    const std::string copy = dir.File("copy.db");
    const CommandRun imported = Settings({"import", WriteFile("dump.txt", dumped.out)}, copy);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(Settings({"dump"}, copy).out, dumped.out);
    // The copy finds the value under a differently cased name and prints it with one added
    // newline.
    EXPECT_EQ(Settings({"get", "\\SOFTWARE\\Vek\\Corvane\\Notes", "odd \"NAME\""}, copy).out,
              "C:\\path \"quoted\"\r\nnext\t\n");
}

TEST_F(SettingsToolTest, DumpShowsKeysDepthFirstInNameOrderWithEscapedTexts) {
    Settings({"create-key", "\\SOFTWARE\\Vek\\b"});
    Settings({"create-key", "\\software\\vek\\A\\z"});
    Settings({"create-key", "\\SOFTWARE\\Vek AB"});
    Settings({"set", "\\SOFTWARE\\Vek", "zeta", "1"});
    Settings({"set", "\\SOFTWARE\\Vek", "Alpha", "say \"hi\" \\o/"});

    // Keys are listed depth first, each parent's children in name order ignoring case, so Vek AB
    // follows all of Vek's subtree. The lower-case path lands in the existing Vek, keeping its
    // first spelling, and quotes and backslashes are escaped with a backslash.
    EXPECT_EQ(Settings({"dump"}).out,
              "[SOFTWARE]\n"
              "\n[SOFTWARE\\Vek]\n\"Alpha\"=\"say \\\"hi\\\" \\\\o/\"\n\"zeta\"=\"1\"\n"
              "\n[SOFTWARE\\Vek\\A]\n"
              "\n[SOFTWARE\\Vek\\A\\z]\n"
              "\n[SOFTWARE\\Vek\\b]\n"
              "\n[SOFTWARE\\Vek AB]\n");
    // A path limits the dump to that subtree, printed with its stored spelling, and an unknown key
    // gives 2.
    EXPECT_EQ(Settings({"dump", "software\\VEK\\a"}).out, "[SOFTWARE\\Vek\\A]\n\n[SOFTWARE\\Vek\\A\\z]\n");
    EXPECT_EQ(Settings({"dump", "\\SOFTWARE\\Nothing"}).status, 2);
}

TEST_F(SettingsToolTest, AMalformedImportIsRefusedWithItsLineAndWritesNothing) {
    Settings({"create-key", "\\SOFTWARE"});
    const std::string file = WriteFile("bad.txt",
                                       "[SOFTWARE\\Vek]\n"
                                       "\"Port\"=\"1\"\n"
                                       "\n"
                                       "\"PhaseA\"=\"2\" trailing\n");
    const CommandRun imported = Settings({"import", file});
    EXPECT_EQ(imported.status, 2);
    EXPECT_NE(imported.err.find("line 4"), std::string::npos) << imported.err;
    EXPECT_EQ(Settings({"key-exists", "\\SOFTWARE\\Vek"}).status, 1);

    // Each also fails: a value before any key header, an unclosed header, an unquoted name and an
    // unknown escape.
    for (const char* bad : {"\"Port\"=\"1\"\n", "[SOFTWARE\n", "[A]\nPort=1\n", "[A]\n\"P\"=\"\\q\"\n"}) {
        EXPECT_EQ(Settings({"import", WriteFile("bad2.txt", bad)}).status, 2) << bad;
    }
}

TEST_F(SettingsToolTest, DeleteValueRemovesOneValue) {
    Settings({"create-key", "\\SOFTWARE"});
    Settings({"set", "\\SOFTWARE", "Port", "1"});
    EXPECT_EQ(Settings({"delete-value", "\\SOFTWARE", "PORT"}).status, 0);
    EXPECT_EQ(Settings({"value-exists", "\\SOFTWARE", "Port"}).status, 1);
    // Deleting again gives 1 because the value is gone, and a missing key gives 2.
    EXPECT_EQ(Settings({"delete-value", "\\SOFTWARE", "Port"}).status, 1);
    EXPECT_EQ(Settings({"delete-value", "\\Nothing", "Port"}).status, 2);
}

TEST_F(SettingsToolTest, HelpDescribesEveryCommandAndAWrongCommandLineGetsUsage) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSettingsTool({"--help"}, out, err), 0);
    for (const char* command : {"create-key", "key-exists", "value-exists", "get", "set", "init", "dump", "import",
                                "delete-value", "--store"}) {
        EXPECT_NE(out.str().find(command), std::string::npos) << command;
    }
    // Missing, unknown, too few or too many arguments, and an unknown option, each exit with 2 and
    // print usage to the error stream.
    for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
             {}, {"frobnicate"}, {"get", "KEY"}, {"--verbose", "init"}, {"set", "a", "b", "c", "d"}}) {
        std::ostringstream usageOut, usageErr;
        EXPECT_EQ(RunSettingsTool(wrong, usageOut, usageErr), 2);
        EXPECT_NE(usageErr.str().find("usage: corvane-settings"), std::string::npos);
    }
}

TEST_F(SettingsToolTest, AnUnusableStoreIsNamedWithTheReasonAndLeftAlone) {
    const std::string garbage(2048, 'g');
    const std::string file = WriteFile("garbage.db", garbage);
    const CommandRun outcome = Settings({"init"}, file);
    EXPECT_EQ(outcome.status, 2);
    // The file is not a database, so init exits with 2, naming the path and reason, and leaves its
    // bytes unchanged.
    EXPECT_EQ(outcome.err, "corvane-settings: cannot use the settings store " + file + ": file is not a database\n");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST(SettingsToolBinaryTest, RunsFromTheCommandLineWithTheStoreFromTheEnvironment) {
    TempDir dir;
    const std::string store = dir.File("settings.db");
    // The first run finds the store through CORVANE_STORE and the second through --store; after
    // init, PedA holds 8.
    const std::string command = "CORVANE_STORE='" + store +
                                "' '" CORVANE_SETTINGS_BINARY "' init && '" CORVANE_SETTINGS_BINARY "' --store '" +
                                store + "' get '\\SOFTWARE\\Vek\\Corvane\\COMPort' PedA";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[64] = {};
    const std::size_t read = fread(buffer, 1, sizeof buffer - 1, pipe);
    const int status = pclose(pipe);
    EXPECT_EQ(std::string(buffer, read), "8\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace corvane
