#pragma once

#include <sstream>
#include <string>
#include <vector>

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

}  // namespace corvane::testing
