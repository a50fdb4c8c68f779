#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempStore.h"
#include "app/SettingsTool.h"
#include "sim/SimulatorCommand.h"

// The command-line programs run inside the test, with what they print kept apart by stream.

namespace corvane::testing {

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// corvane-settings with `arguments` (without the program name).
inline CommandRun RunSettingsCommand(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunSettingsTool(arguments, out, err);
    return {status, out.str(), err.str()};
}

// corvane-sim with `arguments` (without the program name).
inline CommandRun RunSimulatorCommand(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunSimulator(arguments, out, err);
    return {status, out.str(), err.str()};
}

// A test of the command-line programs, with a folder of its own for the store and input files.
class SettingsCommandTest : public ::testing::Test {
protected:
    // corvane-settings on this test's store, or on `otherStore` when one is named.
    CommandRun Settings(std::vector<std::string> arguments, const std::string& otherStore = "") {
        arguments.insert(arguments.begin(), {"--store", otherStore.empty() ? store : otherStore});
        return RunSettingsCommand(arguments);
    }
    // Writes `contents` to a file `name` in the test's folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& contents) {
        const std::string file = dir.File(name);
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

    TempDir dir;
    std::string store = dir.File("settings.db");
};

}  // namespace corvane::testing
