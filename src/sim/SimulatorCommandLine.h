#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "platform/VirtualClock.h"
#include "settings/SqliteConflictLog.h"
#include "settings/SqliteSettingsStore.h"
#include "sim/SimulationScript.h"
#include "sim/TraceWriter.h"

// What every program over the controller in virtual time (corvane-sim, corvane-traffic) shares on
// its command line: the options for the store, the start, the length of the run, the script and
// the trace; reading the script; opening the store.

namespace corvane {

struct SimulatorOptions {
    explicit SimulatorOptions(double defaultSeconds, std::set<TraceKind> defaultKinds);

    std::string storePath;
    LocalDateTime start;
    double seconds;
    std::string scriptPath;
    std::set<TraceKind> kinds;
};

// Takes `option` with its `value` when it is one of the shared options: "" when taken, what is
// wrong with the value otherwise; nothing when the option is not one of them.
std::optional<std::string> TakeSimulatorOption(const std::string& option, const std::string& value,
                                               SimulatorOptions& options);

// The shared options' lines of a usage text, with their defaults.
std::string SimulatorOptionsUsage(const std::string& defaultSeconds, const std::string& defaultKinds);

// Reads the script named by `options`, if any, into `script`; false, with the problem told on
// `err` after "`program`: ", when it cannot be read or is malformed.
bool ReadScript(const std::string& program, const SimulatorOptions& options, ParsedScript& script, std::ostream& err);

// The store of a run with its conflict log; `store` is null when the store cannot be used.
struct SimulatorStore {
    std::unique_ptr<SqliteSettingsStore> store;
    std::unique_ptr<SqliteConflictLog> conflictLog;
};

// Opens the store named by `options`; what is wrong, or that writes are refused, is told on `err`.
SimulatorStore OpenSimulatorStore(const std::string& program, const SimulatorOptions& options, std::ostream& err);

}  // namespace corvane
